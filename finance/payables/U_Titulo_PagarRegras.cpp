// The browser's share of a payable title's record rules, on its list query whichever screen
// inserts, posts or deletes the row: the defaults of a new title (an incoming invoice being
// entered on a host screen gives its own), the checks and completions of every save, the refresh
// at the start of an edit, the detail's controls after a save, the delete guards, the scroll's
// sales-order label and the emission window of titles typed by hand. A refusal is a box and a
// silent abort: the row keeps its state and nothing is written.
#include <memory>
#include <string>
#include <utility>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "host/api/HostNotaEntrada.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

namespace vorna {

namespace {

using receber_detalhe::Numero;

// Aggregating with NVL returns one row even for a title without occurrences, so the save can read
// the first column without an empty test. Two qualifying occurrences of 10 and 5 give 15.
std::string SqlOcorrencias() {
    return "SELECT /*PRG #4043*/ NVL(SUM(" + titulo_pagar::SqlValorComplemento("H.COMPLEMENTO") +
           "), 0) ABATIMENTO\r\n"
           "  FROM VORNA_FIN.HISTORICO_OCORRENCIA H\r\n"
           "  JOIN VORNA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\r\n"
           " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
           "   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A'\r\n"
           "   AND O.ATUALIZA_TITULO = 1";
}

// A company that is not listed counts 0 instead of returning no row. Only the company is bound; no
// user is passed.
constexpr const char* kValidaEmpresa =
    "SELECT /*PRG #4043*/ COUNT(*) FROM VORNA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The user's kinds, DUP first, then TIT, then the others by key.
constexpr const char* kEspecieUsuario =
    "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE\r\n"
    "  FROM VORNA_FIN.ESPECIE_TITULO E\r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\r\n"
    " WHERE U.USUARIO = :USUARIO\r\n"
    " ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 0, 'TIT', 1, 2), E.SEQUENCIAL_ESPECIE_TITULO";

// Checks the kind against the same user table that offers the default kind, so a kind typed over
// the default must also belong to the user.
constexpr const char* kEspeciePermitida =
    "SELECT /*PRG #4043*/ COUNT(*) FROM VORNA_FIN.ESPECIE_TITULO_USUARIO\r\n"
    " WHERE ID_ESPECIE_TITULO = :ID_ESPECIE_TITULO AND USUARIO = :USUARIO";

// Key, code and description must stay in this order, because PoeEspecie reads them by position.
constexpr const char* kEspecieCategoria =
    "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO\r\n"
    "  FROM VORNA_MAT.CATEGORIA_NOTA_ENTRADA C\r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\r\n"
    " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CHAVE";

// The fallback when the invoice's category has no kind: same column order and same :CHAVE
// parameter as kEspecieCategoria, so both feed PoeEspecie alike.
constexpr const char* kEspecieEmpresa =
    "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO\r\n"
    "  FROM VORNA_MAT.PARAMETRO_MATERIAIS P\r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT\r\n"
    " WHERE P.CODIGO_EMPRESA = :CHAVE";

// An enrolment without a contracting person counts 0 too, so it is refused just like one from
// another company.
constexpr const char* kMatricula =
    "SELECT /*PRG #4043*/ COUNT(*)\r\n"
    "  FROM VORNA_ACAD.MATRICULA M\r\n"
    "  JOIN VORNA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\r\n"
    "  JOIN VORNA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\r\n"
    " WHERE M.ID_MATRICULA = :ID_MATRICULA AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
    "   AND M.ID_PESSOA_CONTRATANTE IS NOT NULL";

// The NVL lets a contract with no supplier of its own pass for whichever supplier the title has;
// one that names a supplier must name this one. Contracts of other types count 0.
constexpr const char* kContratoDoFornecedor =
    "SELECT /*PRG #4043*/ COUNT(*)\r\n"
    "  FROM VORNA_FIN.CONTRATO C, VORNA_FIN.TIPO_CONTRATO T\r\n"
    " WHERE C.ID_CONTRATO = :ID_CONTRATO AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\r\n"
    "   AND T.TIPO IN ('FO', 'DP', 'CG')\r\n"
    "   AND NVL(C.CODIGO_FORNECEDOR, :CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR";

// F is the title's supplier and P its payee, each reached through its entity. The ordering makes
// the first row, the one the save takes, the account with the lowest key.
constexpr const char* kContaFavorecido =
    "SELECT /*PRG #4043*/ C.ID_CONTA_CORRENTE_ENTIDADE\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE_ENTIDADE C\r\n"
    "  JOIN VORNA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\r\n"
    "  JOIN VORNA_MAT.FORNECEDOR P ON P.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\r\n"
    " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND P.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO\r\n"
    " ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE";

// The stored title: its payee, approval state and whether its kind needs approval.
constexpr const char* kAprovacaoGravada =
    "SELECT /*PRG #4043*/ T.CODIGO_FAVORECIDO, T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// The column names match the title's fields because the edit hook copies them by name. A state
// outside the four codes gives a null SITUACAO.
constexpr const char* kSituacaoGravada =
    "SELECT /*PRG #4043*/ SITUACAO_APROVACAO,\r\n"
    "       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,\r\n"
    "       DATA_VENCIMENTO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// Always one row, with zeros for a title that has no approval records, so the delete guards need
// no empty test. Their table refers to these aliases by name.
constexpr const char* kAprovacoes =
    "SELECT /*PRG #4043*/ NVL(SUM(DECODE(TIPO, 'A', 1, 0)), 0) APROVADO, NVL(SUM(DECODE(TIPO, 'V', 1, 0)), 0) VISTADO,\r\n"
    "       NVL(SUM(DECODE(TIPO, 'R', 1, 0)), 0) REPROVADO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// The amounts a new title starts at 0.
constexpr const char* kZerados[] = {"VALOR",     "VALOR_PAGO",  "VALOR_LIQUIDO",  "DESPESAS",    "ABATIMENTO",
                                    "DESCONTO",  "MULTA",       "MORA_DIARIA",    "JUROS_MULTA", "JUROS_MORA",
                                    "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
                                    "VALOR_FECHAMENTO_CAMBIO"};

using TParametros = TParametrosNomeados;

// The caller owns the open query and must keep the pointer while it reads fields. One-line uses
// read the value within the same expression, before the temporary query is destroyed.
std::unique_ptr<TQuery> Abre(const char* sql, const TParametros& parametros) { return AbreComParametros(sql, parametros); }

// Meant for queries that always return a row, such as a COUNT, since the first column is read
// without testing for an empty result.
double Contagem(const char* sql, const TParametros& parametros) {
    return Numero(Abre(sql, parametros)->Fields().Fields(0)->AsVariant());
}

// The result is dereferenced untested, so this is for columns the dataset must have; columns that
// may be absent go through FindField and a null test instead.
TField& F(TDataSet& d, const char* nome) { return *d.FieldByName(nome); }
Variant V(TDataSet& d, const char* nome) { return d.FieldByName(nome)->AsVariant(); }

// Drops the time of day by cutting the fraction: 45000.75 becomes 45000. Comparisons between days
// then do not depend on the hour.
TDateTime Dia(TDateTime t) { return static_cast<double>(static_cast<long long>(static_cast<double>(t))); }

// A switch of VORNA.CONFIG_VORNA: on when it holds 1.
bool Ligado(const char* coluna) { return RetornaConfiguracao(coluna).AsString() == "1"; }

// The default kind and the kind check both bind this form of the name, so the two always look up
// the same user.
std::string UsuarioMaiusculo() { return AnsiUpperCase(Trim(RetornaUsuarioBanco())); }

// The refusal of a save or a delete: its box, the focus on the editor when it can take it, and
// the silent abort.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo, TWinControl* foco = nullptr) {
    // The box comes before the focus change, and the abort comes last because nothing after it
    // runs. Callers rely on this never returning and put no return after a refusal.
    MessageDlg(mensagem, tipo, {mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    Abort();
}

// A kind row (key, code, description) into the title; no row leaves it as it is.
bool PoeEspecie(TDataSet& t, const TQuery& especie) {
    // Returning false without touching the title lets the caller try the next source.
    if (especie.IsEmpty()) return false;
    F(t, "SEQUENCIAL_ESPECIE_TITULO").SetAsVariant(especie.Fields().Fields(0)->AsVariant());
    F(t, "CODIGO_ESPECIE").SetAsVariant(especie.Fields().Fields(1)->AsVariant());
    F(t, "DESCRICAO_ESPECIE_TITULO").SetAsVariant(especie.Fields().Fields(2)->AsVariant());
    return true;
}

// The invoice of a host entry screen into the new title.
void DaNotaEntrada(TDataSet& t, TDataSet& nota) {
    // Runs after the general defaults and overwrites them, so what the invoice gives wins over the
    // company, supplier, value and kind set before.
    F(t, "SEQUENCIAL_NOTA_ENTRADA").SetAsVariant(V(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    F(t, "CODIGO_EMPRESA").SetAsVariant(V(nota, "CODIGO_EMPRESA"));
    // An invoice without a supplier code gives its customer code instead.
    F(t, "CODIGO_FORNECEDOR")
        .SetAsVariant(F(nota, "CODIGO_FORNECEDOR").IsNull() ? V(nota, "CODIGO_CLIENTE") : V(nota, "CODIGO_FORNECEDOR"));
    // This origin takes the title out of the emission window, which covers only "D", and makes the
    // browser's delete refuse it unless v_origem is "O".
    F(t, "ORIGEM").SetAsString("M");
    F(t, "VALOR").SetAsVariant(V(nota, "VALOR_TOTAL"));
    F(t, "NUMERO_TITULO").SetAsString(F(nota, "NOTA_ENTRADA").AsString());
    // Going through a number drops leading zeros: an invoice "000123" keeps that text as the title
    // number, while the bank number becomes "123".
    F(t, "NUMERO_TITULO_BANCO").SetAsString(FloatToStr(F(nota, "NOTA_ENTRADA").AsFloat()));
    // The first source that has a kind wins: the invoice's category, then the company's default.
    // The lookup by ESPECIE runs only when neither returns a row.
    if (!PoeEspecie(t, *Abre(kEspecieCategoria, {{"CHAVE", V(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")}})) &&
        !PoeEspecie(t, *Abre(kEspecieEmpresa, {{"CHAVE", V(nota, "CODIGO_EMPRESA")}}))) {
        const Variant especie = RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                                  V(nota, "ESPECIE"));
        if (!especie.IsNull()) F(t, "SEQUENCIAL_ESPECIE_TITULO").SetAsVariant(especie);
    }
    // Reads the supplier code back from the title, so it must follow the choice between supplier
    // and customer above. The save refuses a title whose supplier name is empty.
    F(t, "RAZAO_SOCIAL_FORNECEDOR")
        .SetAsVariant(RetornaValorCampo("VORNA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", V(t, "CODIGO_FORNECEDOR")));
}

// The origin item of this ORIGEM value (an item without a value stands for its text) switched on
// or off; a group without it is left alone.
void ItemOrigem(TDBRadioGroup& grupo, const char* valor, bool habilitado) {
    // Items past the end of Values are matched by their text: with three values and five items,
    // the last two compare their captions.
    for (int i = 0; i < grupo.Items.Count(); ++i)
        if ((i < grupo.Values.Count() ? grupo.Values[i] : grupo.Items[i]) == valor) grupo.Buttons(i)->SetEnabled(habilitado);
}

// The detail's origin items: a conversion title keeps the group locked; otherwise "Conversão" and
// "Folha Pagamento" are never chosen by hand and "Adiantamento" only where the detail offers it.
void OrigensDoDetalhe(TDataSet& t, TF_Titulo_Pagar_Detalhe& d) {
    TDBRadioGroup& grupo = *d.RG_Origem;
    if (F(t, "ORIGEM").AsString() == "O") grupo.SetEnabled(false);
    else ItemOrigem(grupo, "O", false);
    ItemOrigem(grupo, "L", false);
    // Unlike the two items above, this one is also switched on again when the detail allows it.
    ItemOrigem(grupo, "A", d.AdiantamentoFornecedorDetalhe);
    d.desabilita_origem_avulso();
}

}  // namespace

// Must run before the first save, which uses both queries untested. They are built once, owned by
// the form, and reopened with new parameters at each save.
void TF_Titulo_Pagar::CriaRegras() {
    Q_Ocorrencias = CreateComponent<TQuery>(this, "Q_Ocorrencias");
    Q_Ocorrencias->SetDatabaseName("Data_Base");
    Q_Ocorrencias->SQL.SetText(SqlOcorrencias());
    Q_ValidaEmpresa = CreateComponent<TQuery>(this, "Q_ValidaEmpresa");
    Q_ValidaEmpresa->SetDatabaseName("Data_Base");
    Q_ValidaEmpresa->SQL.SetText(kValidaEmpresa);
}

// ---------------------------------------------------------------- a new title

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet* dataSet) {
    TDataSet& t = *dataSet;
    // The key is taken at insert, not at post, so the save can already use it to look up the
    // description and the occurrences.
    F(t, "SEQUENCIAL_TITULO_PAGAR").SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR"));
    const Variant atual = RetornaEmpresaAtual();
    // A company selected in Q_Empresa wins over the session's; 0 stands for no selection. With
    // company 12 selected in a session of company 1, the title is 12's but its collection place
    // comes from company 1's parameters.
    const double escolhida = Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Numero(V(*Q_Empresa, "CODIGO_EMPRESA")) : 0;
    const Variant empresa = escolhida != 0 ? Variant(escolhida) : atual;
    F(t, "CODIGO_EMPRESA").SetAsVariant(empresa);
    F(t, "RAZAO_SOCIAL_EMPRESA").SetAsVariant(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa));
    // The collection place is the session company's, whatever company the title is of.
    Variant local = RetornaValorCampo("VORNA_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "CODIGO_EMPRESA", "", atual);
    // Without a configured collection place, the session company itself is used.
    if (local.IsNull() || local.IsEmpty()) local = atual;
    F(t, "CODIGO_EMPRESA_LOCAL").SetAsVariant(local);
    F(t, "RAZAO_SOCIAL_LOCAL").SetAsVariant(RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", local));
    F(t, "CODIGO_USUARIO").SetAsInteger(RetornaCodigoUsuario());
    // A title typed by hand starts with this origin, the only one the emission window applies to.
    // An open invoice screen replaces it further down.
    F(t, "ORIGEM").SetAsString("D");
    F(t, "USUARIO_CRIACAO").SetAsString(RetornaUsuarioBanco());
    F(t, "MODALIDADE_PAGAMENTO").SetAsString("00");
    for (const char* zero : kZerados) F(t, zero).SetAsFloat(0);
    // The two fields must agree, because each save derives TIPO_DESCONTO again from the
    // description: "%" gives "P".
    F(t, "TIPO_DESCONTO").SetAsString("P");
    F(t, "DESC_TIPO_DESCONTO").SetAsString("%");

    // The query's ordering makes the first row DUP if the user has it, then TIT, then the lowest
    // key. A user without kinds gets key 0 and an empty code.
    auto especie = Abre(kEspecieUsuario, {{"USUARIO", Variant(UsuarioMaiusculo())}});
    const Variant codigo = especie->IsEmpty() ? Variant(std::string()) : especie->Fields().Fields(1)->AsVariant();
    F(t, "SEQUENCIAL_ESPECIE_TITULO").SetAsFloat(especie->IsEmpty() ? 0 : especie->Fields().Fields(0)->AsFloat());
    F(t, "CODIGO_ESPECIE").SetAsVariant(codigo);
    F(t, "DESCRICAO_ESPECIE_TITULO").SetAsVariant(RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "", codigo));

    const Variant indice = RetornaValorCampo("VORNA_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", "", empresa);
    F(t, "CODIGO_INDICE").SetAsVariant(indice);
    F(t, "DESCRICAO_INDICE").SetAsVariant(RetornaValorCampo("VORNA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));
    // The four amounts take the display format of VALOR; a field that is absent or not numeric is
    // skipped.
    if (auto* valor = dynamic_cast<TNumericField*>(t.FindField("VALOR")))
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            if (auto* n = dynamic_cast<TNumericField*>(t.FindField(c))) n->DisplayFormat = valor->DisplayFormat;

    // Comes after the defaults so that the invoice's values replace them. If both screens have a
    // main table, the second one's invoice is written last and stays.
    for (TF_NotaEntradaHost* tela : {F_NotaEntrada, F_NotaEntradaNova})
        if (tela && tela->MainTable) DaNotaEntrada(t, *tela->MainTable);
    F(t, "DATA_EMISSAO").SetAsDateTime(Dia(Date()));
}

// ---------------------------------------------------------------- every save

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet* dataSet) {
    TDataSet& t = *dataSet;
    // The list can post with no detail open, so each use of the detail below is guarded, and
    // refusals then simply move no focus.
    TF_Titulo_Pagar_Detalhe* detalhe = detalhe_;
    if (F(t, "MODALIDADE_PAGAMENTO").AsString().empty()) F(t, "MODALIDADE_PAGAMENTO").SetAsString("00");
    if (F(t, "RAZAO_SOCIAL_FORNECEDOR").AsString().empty()) Recusa("Fornecedor inexistente ou inativo!", mtError);

    const std::string codigoEspecie = F(t, "CODIGO_ESPECIE").AsString();
    // The key is derived again from the code at every save, so a changed code cannot be stored
    // with the previous kind's key.
    const Variant especie =
        RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "", Variant(codigoEspecie));
    // An unknown code raises an error with its own text instead of the usual box. An empty code
    // passes here and is left to the user's kind check further down.
    if (especie.IsNull() && !codigoEspecie.empty())
        throw EConvertError("Espécie de título inexistente: '" + codigoEspecie + "'");
    F(t, "SEQUENCIAL_ESPECIE_TITULO").SetAsVariant(especie);

    const Variant chave = V(t, "SEQUENCIAL_TITULO_PAGAR");
    const Variant descricao = Abre("SELECT /*PRG #4043*/ VORNA_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL", {{"CHAVE", chave}})
                                  ->Fields().Fields(0)->AsVariant();
    // A null description becomes an empty text and a longer one is cut to 40 characters: of 55,
    // the first 40 are kept.
    F(t, "FAVORECIDO").SetAsString(Copy(descricao.IsNull() ? std::string() : descricao.AsString(), 1, 40));

    const std::string origem = F(t, "ORIGEM").AsString();
    // For this origin DOCUMENTO carries the enrolment key, so it has to hold a number.
    if (origem == "C" && Contagem(kMatricula, {{"ID_MATRICULA", Variant(StrToFloat(F(t, "DOCUMENTO").AsString()))},
                                               {"CODIGO_EMPRESA", V(t, "CODIGO_EMPRESA")}}) == 0)
        Recusa("A matrícula informada não pertence a mesma empresa do título!", mtError);

    // The due date limit is checked only when the detail is there and its cost query is open with
    // rows; a save without them skips it.
    if (detalhe && detalhe->Q_Custo_Titulo_Pagar->Active() && !detalhe->Q_Custo_Titulo_Pagar->IsEmpty()) {
        const double limite = Numero(RetornaValorCampo("VORNA_FIN.PARAMETROS", "DIAS_VENCIMENTO_FUTURO_PAGAR", "CODIGO_EMPRESA", "",
                                                       V(t, "CODIGO_EMPRESA_LOCAL")));
        // Counted in whole days, with the limit itself allowed: with a limit of 30, an emission on
        // 1 March may fall due on 31 March but not on 1 April. A limit of 0 switches the check
        // off.
        const double prazo = Dia(F(t, "DATA_VENCIMENTO").AsDateTime()) - Dia(F(t, "DATA_EMISSAO").AsDateTime());
        if (limite > 0 && limite < prazo) Recusa("Data vencimento maior que " + FloatToStr(limite) + " dias!", mtInformation);
    }

    auto fornecedor = Abre("SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE FROM VORNA_MAT.FORNECEDOR"
                           " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                           {{"CODIGO_FORNECEDOR", V(t, "CODIGO_FORNECEDOR")}});
    if (fornecedor->FieldByName("SITUACAO")->AsString() == "I") Recusa("ATENÇÃO: Este fornecedor está inativo !", mtError);
    const TField* entidade = fornecedor->FieldByName("ID_ENTIDADE");
    // A second, separate check: a supplier active in its own record is still refused when its
    // entity is inactive. A supplier without an entity skips it.
    if (!fornecedor->IsEmpty() && !entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0)
        Recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", mtError);

    // Looked up with FindField because the dataset may lack this column. The contract is demanded
    // only when neither exchange contract field holds a value.
    const TField* contratos = t.FindField("CONTRATO_CAMBIO");
    if (origem == "T" && (!contratos || Numero(contratos->AsVariant()) == 0) && Numero(V(t, "ID_CONTRATO_CAMBIO")) == 0) {
        if (Numero(V(t, "ID_CONTRATO")) == 0) Recusa("É necessário informar o contrato !", mtWarning);
        if (Contagem(kContratoDoFornecedor, {{"ID_CONTRATO", V(t, "ID_CONTRATO")}, {"CODIGO_FORNECEDOR", V(t, "CODIGO_FORNECEDOR")}}) == 0)
            Recusa("Este contrato não pertence a este fornecedor !", mtWarning);
    }

    // The query is shared by all saves, so it is closed and reopened to read this title's current
    // occurrences, not those of the last title saved.
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsVariant(chave);
    Q_Ocorrencias->Open();
    const double abatimento = Q_Ocorrencias->Fields().Fields(0)->AsFloat();
    // The occurrences decide the rebate, not what was typed: a typed 50 with occurrences adding up
    // to 30 is saved as 30. An equal value is not written again.
    if (F(t, "ABATIMENTO").AsFloat() != abatimento) F(t, "ABATIMENTO").SetAsFloat(abatimento);

    // Reopens the one shared query for each company asked about, so the title's company and its
    // collection place are checked independently.
    auto permitida = [this](const Variant& empresa) {
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName("CODIGO_EMPRESA").SetAsVariant(empresa);
        Q_ValidaEmpresa->Open();
        return Q_ValidaEmpresa->Fields().Fields(0)->AsFloat() > 0;
    };
    if (!permitida(V(t, "CODIGO_EMPRESA"))) Recusa("Empresa não permitida para este usuário! ", mtError);
    if (!permitida(V(t, "CODIGO_EMPRESA_LOCAL"))) Recusa("Local de Cobrança não permitido para este usuário! ", mtError);

    if (Numero(V(t, "DESCONTO")) != 0 && F(t, "DATA_DESCONTO").IsNull())
        Recusa("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
               mtError, detalhe ? detalhe->DBDateEdit4 : nullptr);
    // Has to follow the derivation of the kind's key above, so that the kind checked is the one
    // about to be stored.
    if (Contagem(kEspeciePermitida, {{"ID_ESPECIE_TITULO", V(t, "SEQUENCIAL_ESPECIE_TITULO")},
                                     {"USUARIO", Variant(UsuarioMaiusculo())}}) == 0)
        Recusa("Espécie de título não permitida para o usuário! Por favor, verifique!", mtError,
               detalhe ? detalhe->DBEdit15 : nullptr);
    // Anything other than "%" is stored as "V", whatever TIPO_DESCONTO held before.
    F(t, "TIPO_DESCONTO").SetAsString(F(t, "DESC_TIPO_DESCONTO").AsString() == "%" ? "P" : "V");
    // The validation has already shown its own box, so only the abort is left; Recusa would show a
    // second one.
    if (!ValidaDataEmissao(&t)) Abort();

    const double favorecido = Numero(V(t, "CODIGO_FAVORECIDO"));
    // No payee means no payee account, so an account left from an earlier payee is cleared. The
    // code below can count on a positive payee.
    if (favorecido <= 0) {
        F(t, "ID_CONTA_CORRENTE_ENTIDADE").Clear();
        return;
    }
    auto conta = Abre(kContaFavorecido, {{"CODIGO_FORNECEDOR", V(t, "CODIGO_FORNECEDOR")}, {"CODIGO_FAVORECIDO", V(t, "CODIGO_FAVORECIDO")}});
    if (conta->IsEmpty()) F(t, "ID_CONTA_CORRENTE_ENTIDADE").Clear();
    else F(t, "ID_CONTA_CORRENTE_ENTIDADE").SetAsVariant(conta->Fields().Fields(0)->AsVariant());
    // Only an edit has a stored row to compare the payee with; an insert is done here.
    if (t.State() != dsEdit) return;
    auto gravado = Abre(kAprovacaoGravada, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    if (gravado->IsEmpty() || Numero(gravado->FieldByName("CODIGO_FAVORECIDO")->AsVariant()) == favorecido) return;
    // A changed payee is refused only when all three hold: the approval switch is on, the stored
    // title is approved and its stored kind needs approval. Changing payee 10 to 20 on a title
    // still pending passes.
    if (Ligado("APROVACAO_PAGAMENTO") && gravado->FieldByName("SITUACAO_APROVACAO")->AsString() == "A" &&
        Numero(gravado->FieldByName("NECESSITA_APROVACAO")->AsVariant()) == 1)
        Recusa("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!",
               mtError);
}

// ---------------------------------------------------------------- the detail around a save or an edit

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet* dataSet) {
    // Reached only once the row was posted, so a refused save leaves the costs and the detail's
    // controls as they were.
    TF_Titulo_Pagar_Detalhe* detalhe = detalhe_;
    if (!detalhe) return;
    TDataSet& t = *dataSet;
    detalhe->GeraCustoTituloPagar();
    // With data replication on, a saved title's company can no longer be changed in the detail:
    // both the editor and its search button are locked.
    if (Ligado("utiliza_replicacao_dados") && !F(t, "CODIGO_EMPRESA").IsNull()) {
        detalhe->DBEdit20->SetReadOnly(true);
        detalhe->DBEdit20->Color = clBtnFace;
        detalhe->b_Empresa->SetEnabled(false);
    }
    OrigensDoDetalhe(t, *detalhe);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet* dataSet) {
    TDataSet& t = *dataSet;
    if (auto* liquido = dynamic_cast<TNumericField*>(t.FindField("VALOR_LIQUIDO"))) liquido->DisplayFormat = "##,###,##0.00";
    if (TF_Titulo_Pagar_Detalhe* detalhe = detalhe_) OrigensDoDetalhe(t, *detalhe);
    // The list's row may be older than the database, so the approval state and due date are read
    // again before the user works on them.
    auto gravado = Abre(kSituacaoGravada, {{"SEQUENCIAL_TITULO_PAGAR", V(t, "SEQUENCIAL_TITULO_PAGAR")}});
    if (gravado->IsEmpty()) return;
    // Only what differs is written, so an edit that changes nothing leaves the row unchanged.
    for (const char* campo : {"SITUACAO_APROVACAO", "SITUACAO", "DATA_VENCIMENTO"}) {
        const Variant valor = gravado->FieldByName(campo)->AsVariant();
        // A dataset without one of these columns simply skips it.
        TField* f = t.FindField(campo);
        if (f && !(f->AsVariant() == valor)) f->SetAsVariant(valor);
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(TDataSet* dataSet) {
    TF_Titulo_Pagar_Detalhe* detalhe = detalhe_;
    if (!detalhe) return;
    // ordemVenda_ belongs to the list's own query, so it is used only when that query scrolls;
    // another dataset's order is looked up by name.
    const Variant ordem = ordemVenda_ && dataSet == Q_TituloPagar ? ordemVenda_->AsVariant() : V(*dataSet, "ID_ORDEM_VENDA");
    const Variant descricao =
        ordem.IsNull() ? Variant() : RetornaValorCampo("VORNA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "", ordem);
    // The caption is emptied when there is no order or description, otherwise the previous row's
    // text would stay on screen.
    detalhe->lblOrdemVenda->SetCaption(descricao.IsNull() ? std::string() : descricao.AsString());
}

// ---------------------------------------------------------------- a delete

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet* dataSet) {
    TDataSet& t = *dataSet;
    const std::string origem = F(t, "ORIGEM").AsString();
    // These four origins are deleted from their own screens; only a v_origem of "O" lifts the
    // refusal, and it does so for all four. Other origins go on to the approval guards.
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        Recusa("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas "
               "respectivas Telas!",
               mtInformation);
    // With the approval switch off, approval records do not hold back a delete.
    if (!Ligado("APROVACAO_PAGAMENTO")) return;
    auto aprovacoes = Abre(kAprovacoes, {{"SEQUENCIAL_TITULO_PAGAR", V(t, "SEQUENCIAL_TITULO_PAGAR")}});
    // The order picks the message: the first count above 0 aborts, so a title with both approval
    // and "V" records is refused as approved.
    const struct {
        const char* tipo;
        const char* recusa;
    } guardas[] = {{"APROVADO", "Atenção! Não é permitido excluir um título já aprovado!"},
                   {"VISTADO", "Atenção! Não é permitido excluir um título já vistado!"},
                   {"REPROVADO", "Atenção! Não é permitido excluir um título reprovado!"}};
    for (const auto& g : guardas)
        if (aprovacoes->FieldByName(g.tipo)->AsFloat() > 0) Recusa(g.recusa, mtInformation);
}

// ---------------------------------------------------------------- the emission window

short TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    const Variant v = RetornaValorCampo("VORNA_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "", Variant("p$dias_emissao_titulo_avulso"));
    // A missing parameter gives 0, which turns the emission window off. A fraction is cut, so 5.9
    // counts as 5 days.
    return v.IsNull() || v.IsEmpty() ? 0 : static_cast<short>(v.AsDouble());
}

// True only while a hand-typed title is being inserted and the parameter is above 0, so later
// edits of a stored title are not held to the window.
bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet* dataSet) {
    if (!dataSet || dataSet->State() != TDataSetState::dsInsert) return false;
    const std::string origem = dataSet->FieldByName("ORIGEM")->AsString();
    return !origem.empty() && origem[0] == 'D' && DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Pagar::ValidaDataEmissao(TDataSet* dataSet) {
    // Where the window does not apply, the date passes unchecked and no control is touched.
    if (!habilitarDataEmissao(dataSet)) return true;
    const TDateTime hoje = Dia(Date());
    // Both ends are allowed: with 5 days and today the 20th, the 15th to the 20th pass, while the
    // 14th and the 21st are refused.
    const TDateTime inicio = static_cast<double>(hoje) - DiasEmissaoTituloAvulso();
    const TField& emissao = F(*dataSet, "DATA_EMISSAO");
    // A null date is not converted; the 0 is only a filler, since the test below refuses null by
    // itself.
    const double dia = emissao.IsNull() ? 0 : static_cast<double>(Dia(emissao.AsDateTime()));
    if (!emissao.IsNull() && dia <= static_cast<double>(hoje) && dia >= static_cast<double>(inicio)) {
        // An accepted date is locked in the detail. A refused one leaves the editor as it was, so
        // the user can correct it.
        if (TF_Titulo_Pagar_Detalhe* detalhe = detalhe_) {
            detalhe->DBDateEdit1->SetEnabled(false);
            detalhe->DBDateEdit1->Color = clBtnFace;
        }
        return true;
    }
    Application.MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + DateToStr(inicio) + " e " + DateToStr(hoje),
                           "Atenção", MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace vorna
