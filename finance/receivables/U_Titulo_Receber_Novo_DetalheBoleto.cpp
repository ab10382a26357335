// The boleto tab of the receivable title detail: the title's stored boletos, and the buttons that
// view the newest one, mail it, generate a new one (one title, or the list's batch of marked
// titles), or make a complementary or substitute title with its own boleto. Also the tab of the
// Serasa PEFIN communications: the boleto of a bureau item is printed from a temporary title that
// is removed again, so that no receivable title is left behind.
#include <initializer_list>
#include <memory>
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/db/ReservaEnvio.h"
#include "frame/U_Funcoes.h"
#include "frame/U_Notify.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

namespace {

using namespace receber_detalhe;
using D = TF_Titulo_Receber_Novo_Detalhe;

// Rows come newest first, with the higher id breaking a tie on the date; btnEnviaClick relies on
// this when it takes the first row as the boleto to mail. DECODE shows 'A' as Faturamento and
// anything else, a null ORIGEM included, as Manual.
constexpr const char* kBoletos =
    "SELECT /*PRG# 4050*/ ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, NOME_ARQUIVO,\r\n"
    "       USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA,\r\n"
    "       DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC";
// NOME_ARQUIVO and JUSTIFICATIVA are read by kBoletos but written neither here nor in
// kAlteraBoleto, so a change made to them in the dataset would not reach the table through the
// update object.
constexpr const char* kInsereBoleto =
    "INSERT INTO VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    "  (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM,\r\n"
    "   VALOR_BOLETO)\r\n"
    "VALUES\r\n"
    "  (:ID_TITULO_RECEBER_BOLETO, :SEQUENCIAL_TITULO_RECEBER, :BOLETO_IMPRESSO, :USUARIO_CRIACAO, :DATA_CRIACAO, :ORIGEM,\r\n"
    "   :VALOR_BOLETO)";
// The OLD_ parameter carries the key as it was read, so the row is still found when
// ID_TITULO_RECEBER_BOLETO itself is among the changed values.
constexpr const char* kAlteraBoleto =
    "UPDATE VORNA_FIN.TITULO_RECEBER_BOLETO\r\n"
    "   SET ID_TITULO_RECEBER_BOLETO = :ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,\r\n"
    "       BOLETO_IMPRESSO = :BOLETO_IMPRESSO, USUARIO_CRIACAO = :USUARIO_CRIACAO, DATA_CRIACAO = :DATA_CRIACAO,\r\n"
    "       ORIGEM = :ORIGEM, VALOR_BOLETO = :VALOR_BOLETO\r\n"
    " WHERE ID_TITULO_RECEBER_BOLETO = :OLD_ID_TITULO_RECEBER_BOLETO";
constexpr const char* kExcluiBoleto =
    "DELETE FROM VORNA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = :OLD_ID_TITULO_RECEBER_BOLETO";

// A row means that the title carries an instruction that changes its value and also has a stored
// boleto. Because of the EXISTS, a title without a boleto yields nothing here, so such an
// instruction does not stop its first boleto.
constexpr const char* kInstrucaoValor =
    "SELECT /*PRG# 4050*/ IT.SEQUENCIAL_TITULO_RECEBER, IT.CODIGO_INSTRUCAO_COBRANCA, IT.COMPLEMENTO\r\n"
    "  FROM VORNA_FIN.INSTRUCAO_TITULO IT\r\n"
    "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\r\n"
    "   AND IC.CAMPO_MODIFICACAO = 'V' AND IC.TIPO_COMPLEMENTO = 'N' AND IC.ATUALIZA_TITULO = 1\r\n"
    "   AND EXISTS (SELECT 1 FROM VORNA_FIN.TITULO_RECEBER_BOLETO B\r\n"
    "                WHERE B.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER)";
// Looks the title up as the destination of a conversion of origin 'B'. PermiteBoletoComplementar
// refuses on any row, which keeps a converted title from being converted again.
constexpr const char* kVerificaConversao =
    "SELECT /*PRG# 4050*/ SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM\r\n"
    "  FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER\r\n"
    " WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER AND ORIGEM = 'B'";
// The function's result is compared as a number by the two conversion buttons: 1 lets the
// conversion go on, 0 leads to the message about the missing withdrawal instruction.
constexpr const char* kRetiradaBanco =
    "SELECT VORNA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:SEQUENCIAL_TITULO_RECEBER) possui_retirada_banco\r\n"
    "  FROM DUAL";
constexpr const char* kSolicitaPlugBoleto =
    "SELECT ID_INTEGRACAO_PLUGBOLETO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO";
// The electronic invoice of the title's first relation row.
constexpr const char* kSituacaoNota =
    "SELECT /*PRG# 4050*/ NF.SITUACAO, NF.NUMERO_DOCUMENTO\r\n"
    "  FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
    "  JOIN VORNA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\r\n"
    "  JOIN VORNA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\r\n"
    " WHERE R.ID_RELACIONAMENTO_TITULO_RECEB =\r\n"
    "       (SELECT MIN(R2.ID_RELACIONAMENTO_TITULO_RECEB) FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R2\r\n"
    "         WHERE R2.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber)";
constexpr const char* kEspeciePlugBoleto =
    "SELECT ID_CONVENIO_PLUGBOLETO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA";

// The PEFIN items of type "B" that include the title, and the titles of those items.
constexpr const char* kItensDoTitulo =
    "(SELECT D.ID_SERASA_PEFIN_ITEM FROM VORNA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\r\n"
    "                                  WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)";
// Lists the titles of every type "B" item that includes the open title, so other titles grouped in
// the same item appear too. The type filter sits here in the outer WHERE, because kItensDoTitulo
// does not look at the type.
std::string SqlOrigemSerasa() {
    return std::string(
               "SELECT /*PRG# 4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE,\r\n"
               "       ET.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\r\n"
               "  FROM VORNA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\r\n"
               "  JOIN VORNA_FIN.SERASA_PEFIN_ITEM P ON P.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM\r\n"
               "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\r\n"
               "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
               "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
               " WHERE P.INDICADOR_TIPO_COMUNICADO = 'B'\r\n"
               "   AND D.ID_SERASA_PEFIN_ITEM IN ") +
           kItensDoTitulo + "\r\n ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER";
}
// The item's own columns the boleto list holds, which its update object writes back.
constexpr const char* kColunasItem[] = {"CODIGO_EMPRESA",           "DATA_EMISSAO", "DATA_VENCIMENTO",
                                        "VALOR_BOLETO",             "ID_ESPECIE_COBRANCA", "ID_SERASA_PEFIN_ITEM",
                                        "SEQUENCIAL_TITULO_GERADO", "NUMERO_TITULO", "NUMERO_TITULO_BANCO",
                                        "DATA_BASE"};
// The column list is built from kColunasItem so that the select and the update object stay in
// step. The three S columns come from the joined header and are for reading; the LEFT JOIN keeps
// an item that has no header, with those columns null.
std::string SqlBoletoSerasa() {
    std::string colunas;
    for (const char* c : kColunasItem) colunas += std::string(colunas.empty() ? "" : ", ") + "P." + c;
    return "SELECT /*PRG# 4050*/ " + colunas + ",\r\n"
           "       S.DATA_FECHAMENTO, S.USUARIO_FECHAMENTO, S.NUMERO_REMESSA\r\n"
           "  FROM VORNA_FIN.SERASA_PEFIN_ITEM P\r\n"
           "  LEFT JOIN VORNA_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = P.ID_SERASA_PEFIN\r\n"
           " WHERE P.INDICADOR_TIPO_COMUNICADO = 'B'\r\n"
           "   AND P.ID_SERASA_PEFIN_ITEM IN " +
           std::string(kItensDoTitulo) + "\r\n ORDER BY P.ID_SERASA_PEFIN_ITEM";
}
// Builds the three statements in one pass over kColunasItem. After two columns the names are
// "CODIGO_EMPRESA, DATA_EMISSAO", the values ":CODIGO_EMPRESA, :DATA_EMISSAO", and the assignments
// "CODIGO_EMPRESA = :CODIGO_EMPRESA" and the same for DATA_EMISSAO. A column added to the array
// must therefore exist in SERASA_PEFIN_ITEM itself.
void PreparaUpdBoletoSerasa(TUpdateSQL& u) {
    std::string nomes, valores, atribuicoes;
    for (const char* c : kColunasItem) {
        // Taken before nomes grows, since the same separator also serves valores; computed later,
        // it would put a comma in front of the first value.
        const std::string virgula = nomes.empty() ? "" : ", ";
        nomes += virgula + c;
        valores += virgula + ":" + c;
        atribuicoes += (atribuicoes.empty() ? "" : ",\r\n       ") + std::string(c) + " = :" + c;
    }
    u.InsertSQL.SetText("INSERT INTO VORNA_FIN.SERASA_PEFIN_ITEM (" + nomes + ")\r\nVALUES (" + valores + ")");
    u.ModifySQL.SetText("UPDATE VORNA_FIN.SERASA_PEFIN_ITEM\r\n   SET " + atribuicoes +
                        "\r\n WHERE ID_SERASA_PEFIN_ITEM = :OLD_ID_SERASA_PEFIN_ITEM");
    u.DeleteSQL.SetText("DELETE FROM VORNA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :OLD_ID_SERASA_PEFIN_ITEM");
}
// The block commits by itself, so a rollback in the calling code cannot undo the title it makes;
// RemoveTituloTemporario exists for that case. The number returned by the function stays inside
// the block, and the caller learns it by rereading SEQUENCIAL_TITULO_GERADO from the item.
constexpr const char* kGeraBoletoPefin =
    "DECLARE\r\n"
    "  v_sequencial_titulo NUMBER;\r\n"
    "BEGIN\r\n"
    "  v_sequencial_titulo := VORNA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:p_id_serasa_pefin_item);\r\n"
    "  COMMIT;\r\n"
    "END;";

// The tags of a boleto e-mail and the list column each takes; none for the attachment's name, and
// an empty column for the tags the boleto e-mail leaves empty.
struct TTagBoleto {
    const char* variavel;
    // Three cases: null takes the attachment's file name, an empty string gives an empty value,
    // and any other text names a MainTable column that btnEnviaClick reads. Null and empty must
    // not be swapped, because the pointer is tested before its first character.
    const char* coluna;
};
constexpr const char* kAnexo = "<LISTA_ANEXO>";
constexpr TTagBoleto kTagsBoleto[] = {
    {"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
    {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
    {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"},
    {"<EMPRESA_CEP>", "EMPRESA_CEP"},
    {"<EMPRESA_UF>", "EMPRESA_UF"},
    {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"},
    {kAnexo, nullptr},
    {"<CLIENTE_CNPJ>", "CLIENTE_CNPJ"},
    {"<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL_CLIENTE"},
    {"<CLIENTE_LISTA_ATRASADOS>", ""},
    {"<CLIENTE_TOTAL_ATRASADOS>", ""},
    {"<CLIENTE_LISTA_VENCER>", ""},
    {"<CLIENTE_TOTAL_VENCER>", ""},
    {"<CLIENTE_LISTA_ABERTOS>", ""},
    {"<CLIENTE_TOTAL_ABERTOS>", ""},
    {"<CLIENTE_LIMITE_CREDITO>", ""},
    {"<CLIENTE_SALDO_LIMITE_CREDITO>", ""},
    {"<DATA_REMESSA>", ""},
    {"<CONTA_REMESSA>", ""},
    {"<AGENCIA_REMESSA>", ""},
    {"<CLIENTE_TITULOS_VENCIMENTO_DIA>", ""},
    {"<RAZAO_SOCIAL_REPRESENTANTE>", "RAZAO_SOCIAL_REPRESENTANTE"},
    {"<TITULO_NUMERO_NOTA>", "NOTA_SAIDA"},
    {"<TITULO_DATA_VENCIMENTO>", "DATA_VENCIMENTO"},
};

// The grids of the boleto tab and of the credit-bureau tab.
constexpr TColunaGrade kColunasBoleto[] = {
    {"ID_TITULO_RECEBER_BOLETO", "Id"}, {"DESCRICAO_ORIGEM", "Origem"},       {"DATA_CRIACAO", "Criação"},
    {"USUARIO_CRIACAO", "Usuário"},     {"VALOR_BOLETO", "Valor Boleto"},     {"JUSTIFICATIVA", "Justificativa"},
};
// The field names must match the columns and aliases of SqlOrigemSerasa; DESCRICAO_INDICE, for
// instance, is an alias there and not a table column.
constexpr TColunaGrade kColunasOrigemSerasa[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"DESCRICAO_INDICE", "Moeda"},
    {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número"},            {"DATA_VENCIMENTO", "Vencimento"},
    {"VALOR", "Valor"},
};
// The last three columns belong to the joined header, not to the item, so they stay blank for an
// item without one.
constexpr TColunaGrade kColunasBoletoSerasa[] = {
    {"CODIGO_EMPRESA", "Empresa"},     {"NUMERO_TITULO", "Número"},       {"DATA_EMISSAO", "Emissão"},
    {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR_BOLETO", "Valor"},         {"NUMERO_REMESSA", "Remessa"},
    {"DATA_FECHAMENTO", "Fechamento"}, {"USUARIO_FECHAMENTO", "Usuário Fechamento"},
};

// Asked by both the view and the mail button; a yes is passed on to the click of btnNovoBoleto,
// with that button's own checks.
constexpr const char* kSemBoleto = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";
// Shared by the single title, the batch and the substitute: once a receipt exists, the
// complementary boleto is the way left, and btnComplementarClick in turn demands such a receipt.
constexpr const char* kComRecebimento =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
constexpr const char* kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
    "ou Complementar!";
constexpr const char* kSemBoletoComplemento = "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!";
constexpr const char* kEspecieNaoCobranca =
    "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!";
constexpr const char* kTituloLiquidado = "Não é permitido gerar boleto de títulos liquidados!";
constexpr const char* kSemConta = "Não foi informado a Conta Corrente no Título a Receber!";

// Text made of blanks counts as empty, like a null; the batch uses this to decide whether a title
// has a settlement date.
bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

void Informa(const std::string& texto) { MessageDlg(texto, mtInformation, {mbOK}); }

// Unlike Informa, this does not come back to the caller: Abort unwinds the whole click. Use it
// where the code that follows must not run, even several calls up.
[[noreturn]] void RecusaComErro(const std::string& texto) {
    MessageDlg(texto, mtError, {mbOK});
    Abort();
}

// Whether the title has a stored boleto now, whatever the list read.
bool BoletoGuardado(double titulo) {
    // Asks for the key column itself, so a null or empty answer means that no row exists. The
    // batch needs this fresh read because its QTDE_BOLETOS dates from when the list was opened.
    const Variant guardado = RetornaValorCampo("VORNA_FIN.TITULO_RECEBER_BOLETO", "SEQUENCIAL_TITULO_RECEBER",
                                               "SEQUENCIAL_TITULO_RECEBER", "", Variant(titulo));
    return !guardado.IsNull() && !guardado.IsEmpty();
}

// The owner is preferred to the global so that the detail works with the list that opened it. The
// result can be null when neither is there, which TravaAbaBoleto tests for.
TF_Titulo_Receber_Novo* Lista(TComponent* owner) {
    if (auto* l = dynamic_cast<TF_Titulo_Receber_Novo*>(owner)) return l;
    return F_Titulo_Receber_Novo;
}

// The stored name as a plain file name, so that a name from the database never leads out of the
// temporary folder; a blank one, or nothing but dots, gets the title's own name.
std::string NomeAnexoBoleto(const std::string& armazenado, double titulo) {
    // The name is trimmed and made valid first and judged afterwards, so a name reduced to
    // nothing, "." or ".." by the cleaning also falls back. For title 123 the fallback is
    // "Tit123.pdf".
    const std::string nome = NomeArquivoValido(Trim(armazenado));
    if (!nome.empty() && nome != "." && nome != "..") return nome;
    return "Tit" + FloatToStr(titulo) + ".pdf";
}

}  // namespace

// Builds the stored boletos' query, update object, grid and buttons, then the queries used by the
// checks, and last the bureau tab. The queries are created here without being opened; the handlers
// bind the title and open them when it is known.
void D::CriaAbasBoleto() {
    qryTituloReceberBoleto = Consulta(this, "qryTituloReceberBoleto", kBoletos, &dsTituloReceberBoleto, "dsTituloReceberBoleto");
    // With cached updates a posted row waits in memory until it is applied, and the update object
    // set below supplies the statements that write it.
    qryTituloReceberBoleto->SetCachedUpdates(true);
    updTituloReceberBoleto = CreateComponent<TUpdateSQL>(this, "updTituloReceberBoleto");
    updTituloReceberBoleto->InsertSQL.SetText(kInsereBoleto);
    updTituloReceberBoleto->ModifySQL.SetText(kAlteraBoleto);
    updTituloReceberBoleto->DeleteSQL.SetText(kExcluiBoleto);
    updTituloReceberBoleto->SetDataSet(qryTituloReceberBoleto);
    qryTituloReceberBoleto->SetUpdateObject(updTituloReceberBoleto);
    qryTituloReceberBoleto->BeforeOpen = [this](TDataSet* ds) { qryTituloReceberBoletoBeforeOpen(ds); };
    qryTituloReceberBoleto->AfterOpen = [this](TDataSet* ds) { qryTituloReceberBoletoAfterOpen(ds); };
    grdBoleto = GradeLeitura(this, "grdBoleto", tsBoleto, dsTituloReceberBoleto, kColunasBoleto);
    // Column 0 is the id, the first entry of kColunasBoleto; it is hidden by position, so
    // reordering that array would hide another column.
    grdBoleto->Columns(0).Visible = false;

    pnlBoletoBotao = CriaControle<TPanel>(this, "pnlBoletoBotao", tsBoleto);
    pnlBoletoBotao->Align = TAlign::alTop;
    // Holds pointers to members, so that one loop can create a button, store it in its named
    // member and wire its handler.
    struct TBotao {
        const char* nome;
        const char* caption;
        TSpeedButton* D::*membro;
        void (D::*clique)(TObject*);
    };
    // In the order of BotoesBoleto.
    const TBotao botoes[] = {
        {"btnVisualizaBoleto", "Visualiza", &D::btnVisualizaBoleto, &D::btnVisualizaBoletoClick},
        {"btnEnvia", "Envia", &D::btnEnvia, &D::btnEnviaClick},
        {"btnNovoBoleto", "Atualizar", &D::btnNovoBoleto, &D::btnNovoBoletoClick},
        {"btnSubstituirBoleto", "Substituir", &D::btnSubstituirBoleto, &D::btnSubstituirBoletoClick},
        {"btnComplementar", "Complementar", &D::btnComplementar, &D::btnComplementarClick},
    };
    // The loop runs over the size of BotoesBoleto, so botoes needs at least as many entries. The
    // view button must stay at index 0, because TravaAbaBoleto disables from index 1 on.
    for (size_t i = 0; i < BotoesBoleto.size(); ++i) {
        const TBotao& b = botoes[i];
        TSpeedButton* botao = CriaControle<TSpeedButton>(this, b.nome, pnlBoletoBotao, b.caption);
        // Copied out of the table because botoes is local to this method; the lambda runs long
        // after it is gone, so it captures the pointer by value and not the entry.
        const auto clique = b.clique;
        botao->OnClick = [this, clique](TObject* s) { (this->*clique)(s); };
        // The same button is reachable by name and by index; code that replaces one pointer must
        // replace the other too.
        this->*b.membro = BotoesBoleto[i] = botao;
    }

    Q_InstrucaoValor = Consulta(this, "Q_InstrucaoValor", kInstrucaoValor);
    Q_VerficaConversao = Consulta(this, "Q_VerficaConversao", kVerificaConversao);
    Q_RetiradaBanco = Consulta(this, "Q_RetiradaBanco", kRetiradaBanco);
    Q_SolicitaPlugBoleto = Consulta(this, "Q_SolicitaPlugBoleto", kSolicitaPlugBoleto);
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet* ds) { Q_SolicitaPlugBoletoBeforeOpen(ds); };
    CriaAbaSerasa();
}

void D::CriaAbaSerasa() {
    // The page is found by its position, so a page inserted before index 6 would make the bureau
    // controls appear on the wrong tab.
    tsSerasa = PageControl1->Pages(6);
    gbOrigemSerasa = CriaControle<TGroupBox>(this, "gbOrigemSerasa", tsSerasa, "Origem");
    gbOrigemSerasa->Align = TAlign::alTop;
    Q_OrigemSerasa = Consulta(this, "Q_OrigemSerasa", SqlOrigemSerasa(), &DS_OrigemSerasa, "DS_OrigemSerasa");
    Q_OrigemSerasa->AfterOpen = [this](TDataSet* ds) { Q_OrigemSerasaAfterOpen(ds); };
    grdOrigemSerasa = GradeLeitura(this, "grdOrigemSerasa", gbOrigemSerasa, DS_OrigemSerasa, kColunasOrigemSerasa);

    gbBoletoSerasa = CriaControle<TGroupBox>(this, "gbBoletoSerasa", tsSerasa, "Boleto Destino");
    gbBoletoSerasa->Align = TAlign::alClient;
    Q_BoletoSerasa = Consulta(this, "Q_BoletoSerasa", SqlBoletoSerasa(), &DS_BoletoSerasa, "DS_BoletoSerasa");
    // The clearing of SEQUENCIAL_TITULO_GERADO is posted to this cache and sent with ApplyUpdates,
    // inside the transaction that also deletes the temporary title.
    Q_BoletoSerasa->SetCachedUpdates(true);
    Upd_BoletoSerasa = CreateComponent<TUpdateSQL>(this, "Upd_BoletoSerasa");
    PreparaUpdBoletoSerasa(*Upd_BoletoSerasa);
    Upd_BoletoSerasa->SetDataSet(Q_BoletoSerasa);
    Q_BoletoSerasa->SetUpdateObject(Upd_BoletoSerasa);
    Q_BoletoSerasa->AfterOpen = [this](TDataSet* ds) { Q_BoletoSerasaAfterOpen(ds); };
    btnVisualizaBoletoSerasa = CriaControle<TSpeedButton>(this, "btnVisualizaBoletoSerasa", gbBoletoSerasa, "Visualiza");
    btnVisualizaBoletoSerasa->OnClick = [this](TObject* s) { btnVisualizaBoletoSerasaClick(s); };
    // Stays off until AbreSerasa has read the items and found at least one, since the click works
    // on the current row.
    btnVisualizaBoletoSerasa->SetEnabled(false);
    grdBoletoSerasa = GradeLeitura(this, "grdBoletoSerasa", gbBoletoSerasa, DS_BoletoSerasa, kColunasBoletoSerasa);
}

// ---- small handlers

void D::qryTituloReceberBoletoBeforeOpen(TDataSet* dataSet) {
    // The key is bound at each opening, so closing and reopening the query is enough to follow the
    // current title. Without a MainTable the parameter is null, and a comparison with null matches
    // no row.
    static_cast<TQuery*>(dataSet)->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsVariant(
        MainTable ? MainTable->FieldByName("CHAVE")->AsVariant() : Variant());
}

void D::qryTituloReceberBoletoAfterOpen(TDataSet* dataSet) { Formata(dataSet, {"VALOR_BOLETO"}, ",0.00"); }

void D::Q_OrigemSerasaAfterOpen(TDataSet* dataSet) { Formata(dataSet, {"VALOR"}, ",0.00"); }

void D::Q_BoletoSerasaAfterOpen(TDataSet* dataSet) { Formata(dataSet, {"VALOR_BOLETO"}, ",0.00"); }

void D::Q_SolicitaPlugBoletoBeforeOpen(TDataSet* dataSet) {
    // The title is taken from the instruction row and not from MainTable. The field is read when
    // Q_Instrucao is open; otherwise an empty Variant goes to Numero.
    const Variant titulo = Q_Instrucao->Active() ? Q_Instrucao->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant() : Variant();
    static_cast<TQuery*>(dataSet)->ParamByName("TITULO").SetAsInteger(static_cast<int>(Numero(titulo)));
}

void D::AtualizaTituloReceber() { RecarregaLinhaTituloReceber(false); }

void D::AbreSerasa() {
    const Variant chave = MainTable->FieldByName("CHAVE")->AsVariant();
    // Both queries contain kItensDoTitulo and so take the same parameter: the first lists the
    // titles behind the items, the second the items themselves.
    Reabre(*Q_OrigemSerasa, "SEQUENCIAL_TITULO_RECEBER", chave);
    Reabre(*Q_BoletoSerasa, "SEQUENCIAL_TITULO_RECEBER", chave);
    btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa->IsEmpty());
}

// A title with a Supplier authorization code keeps viewing and mailing, while Atualizar,
// Substituir and Complementar stay off. The panel is disabled first and the two buttons are
// enabled after it; the other order would leave those two disabled as well. Without a code nothing
// is touched.
void D::BloqueiaBoletoSupplier() {
    if (MainTable->FieldByName("SUPPLIER_CODIGO_AUTORIZACAO")->IsNull()) return;
    HabilitaControles(pnlBoletoBotao, false);
    btnVisualizaBoleto->SetEnabled(true);
    btnEnvia->SetEnabled(true);
}

// When the list was opened as a charging-parameters consultation, the whole form is locked;
// otherwise, or with no list at all, the Supplier rule alone applies.
void D::TravaAbaBoleto() {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (!lista || !lista->ConsultaParametrosCobranca) {
        BloqueiaBoletoSupplier();
        return;
    }
    DesabilitaEdicaoFormulario(this);
    Estado(cLocal, TEstado::Desabilitado, TEstado::Desabilitado);
    // Starts at 1 so that this loop leaves the view button, index 0, as it is.
    for (size_t i = 1; i < BotoesBoleto.size(); ++i) BotoesBoleto[i]->SetEnabled(false);
    // Must follow the locking of the form, so that the clerk can still leave it.
    B_Sair->SetEnabled(true);
}

// Returns quietly when the invoice allows a boleto and otherwise leaves by an exception, so
// callers need no result to test. The flag ImpressaoBoletoPelaTelaTituloReceber chooses how: the
// batch gets an Exception whose text it records for the title, while a single title shows a dialog
// and aborts.
void D::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kSituacaoNota);
    q.ParamByName("p_sequencial_titulo_receber").SetAsFloat(p_sequencial_titulo_receber);
    q.Open();
    // No row also passes: a title whose first relation row leads to no electronic invoice has
    // nothing to wait for.
    if (q.IsEmpty() || q.FieldByName("SITUACAO")->AsString() == "A") return;
    const std::string texto =
        "Só é possível visualizar o boleto se a Nota Fiscal " + q.FieldByName("NUMERO_DOCUMENTO")->AsString() + " estiver Autorizada!";
    if (ImpressaoBoletoPelaTelaTituloReceber) throw Exception(texto);
    RecusaComErro(texto + " Por favor, verifique!");
}

// ---- view and mail

void D::btnVisualizaBoletoClick(TObject*) {
    if (!btnVisualizaBoleto->Enabled()) return;
    // Cleared before the invoice check, so that a refusal there is shown as a dialog instead of
    // being thrown as the batch's exception.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (qryTituloReceberBoleto->IsEmpty()) {
        // Goes through the button's click, so pending changes are saved and a disabled
        // btnNovoBoleto still refuses.
        if (MessageDlg(kSemBoleto, mtWarning, {mbYes, mbNo}) == mrYes) btnNovoBoleto->Click();
        return;
    }
    const double chave = MainTable->FieldByName("CHAVE")->AsFloat();
    VerificaSituacaoNota(chave);
    auto servico = std::make_unique<TF_eDocImpressaoBoleto>(this);
    servico->ImpressaoBoletoPelaTelaTituloReceber = false;
    servico->Empresa = MainTable->FieldByName("CODIGO_EMPRESA")->AsFloat();
    servico->ImprimeBoletoGerado(chave, true);
}

// Takes the newest stored boleto, writes it to the temporary folder, fills the tags from the
// title's row and opens the notification form with the file attached. With no stored boleto it
// offers to make one and ends; the mail is not resumed afterwards.
void D::btnEnviaClick(TObject*) {
    if (!btnEnvia->Enabled()) return;
    if (qryTituloReceberBoleto->IsEmpty()) {
        if (MessageDlg(kSemBoleto, mtWarning, {mbYes, mbNo}) == mrYes) btnNovoBoleto->Click();
        return;
    }
    if (MessageDlg("Deseja Gerar Notificação para o Título Selecionado?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    TDataSet& t = *MainTable;
    TQuery& boleto = *qryTituloReceberBoleto;
    // The clerk may have selected an older row in the grid; going back to the first one makes the
    // newest boleto the one mailed.
    boleto.First();
    const std::string nome = NomeAnexoBoleto(boleto.FieldByName("NOME_ARQUIVO")->AsString(), t.FieldByName("CHAVE")->AsFloat());
    const std::string caminho = TempFolder() + nome;
    // The file has to be there before the attachment is described, because its size is read from
    // this path further down.
    WriteFileAtomically(caminho, boleto.FieldByName("BOLETO_IMPRESSO")->AsString());

    // The entity and its list outlive the form, which borrows them.
    TEntidade entidade;
    entidade.idEntidade = Variant(t.FieldByName("ID_ENTIDADE")->AsString());
    for (const TTagBoleto& tag : kTagsBoleto) {
        // The three cases of TTagBoleto: "<LISTA_ANEXO>" becomes the file name, "<DATA_REMESSA>"
        // an empty text, and "<TITULO_NUMERO_NOTA>" the title's NOTA_SAIDA.
        const std::string valor = !tag.coluna ? nome : *tag.coluna ? t.FieldByName(tag.coluna)->AsString() : "";
        entidade.adicionarTag(Variant(tag.variavel), Variant(valor));
    }
    TListaEntidades entidades{{entidade.idEntidade.AsString(), &entidade}};
    auto notificacao = std::make_unique<TF_Notify>(this);
    notificacao->gerenciarNotificacoes("VORNA_VEN.ENTIDADE", entidades, true, t.FieldByName("CODIGO_EMPRESA")->AsFloat(), 1);
    TAnexo anexo;
    anexo.caminhoArquivo = Variant(caminho);
    anexo.nomeArquivo = Variant(nome);
    anexo.tamanhoArquivo = Variant(notificacao->getTamanhoArquivoFormatado(caminho));
    notificacao->adicionarAnexo(anexo, 0);
    if (!Q_Parametro->Active()) Reabre(*Q_Parametro, "codigo_empresa", t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    // Subject and message come from the stored text when the company's parameter is 1. With no
    // parameter row, or another value, the form opens without them and the clerk writes the mail.
    const bool modelo = !Q_Parametro->IsEmpty() && Numero(Q_Parametro->FieldByName("ENVIAR_EMAIL_BOLETO")->AsVariant()) == 1;
    if (modelo) {
        const Variant texto = Q_Parametro->FieldByName("ID_AUTO_TEXTO")->AsVariant();
        const std::string condicao = "id_processo_notificacao = 1";
        notificacao->edtAssunto->SetText(VarToStr(RetornaValorCampo("vorna.auto_texto", "assunto", "id_auto_texto", condicao, texto)));
        // The lines already in the memo are taken first and the stored message is added after
        // them, so setting the lines back does not lose what the form had put there.
        TStringList linhas = notificacao->meMensagens->Lines();
        linhas.Add(VarToStr(RetornaValorCampo("vorna.auto_texto", "mensagem", "id_auto_texto", condicao, texto)));
        notificacao->meMensagens->SetLines(linhas);
    }
    notificacao->ShowModal();
}

// ---- new boleto

void D::btnNovoBoletoClick(TObject*) {
    // The save comes before the Enabled test, so the test sees whatever state the save leaves the
    // button in, and the boleto is made from the saved title.
    GravaTituloPendente();
    if (!btnNovoBoleto->Enabled()) return;
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoLote();
    else
        NovoBoletoTitulo();
}

// Checks run in this order: the PlugBoleto charge type, the invoice, receipts, a modified value
// and the account's approval. The form opens after the last of them. Q_Baixa is used as already
// loaded for the open title, whereas the batch reopens it for each title.
void D::NovoBoletoTitulo() {
    TDataSet& t = *MainTable;
    const double chave = t.FieldByName("CHAVE")->AsFloat();
    // The PlugBoleto rule is about replacing a boleto, so it is looked at when one is already
    // stored; a title's first boleto goes past it.
    if (!qryTituloReceberBoleto->IsEmpty()) {
        TQuery especie;
        especie.SetDatabaseName("Data_Base");
        especie.SQL.SetText(kEspeciePlugBoleto);
        especie.ParamByName("ID_ESPECIE_COBRANCA").SetAsVariant(t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant());
        especie.Open();
        if (!especie.IsEmpty() && !especie.Fields().Fields(0)->IsNull()) {
            MessageDlg("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! Utilize as "
                       "opções substituir ou complementar",
                       mtWarning, {mbOK});
            Abort();
        }
    }
    VerificaSituacaoNota(chave);
    if (!Q_Baixa->IsEmpty()) {
        Informa(kComRecebimento);
        return;
    }
    Reabre(*Q_InstrucaoValor, "SEQUENCIAL_TITULO_RECEBER", Variant(chave));
    if (!Q_InstrucaoValor->IsEmpty()) {
        Informa(kValorModificado);
        return;
    }
    const TField& correspondente = *t.FieldByName("SEQ_CONTA_CORRESPONDENTE");
    // The correspondent account wins over the title's own: with correspondent 12 and own account
    // 7, approval is checked for 12; with no correspondent, for 7. The batch follows the same
    // rule.
    const double conta = !correspondente.IsNull() ? correspondente.AsFloat() : t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    if (!VerificaHomologacaoBoleto(t.FieldByName("NUMERO_CONTA")->AsString(), true, TSequencialContaCorrente(conta),
                                   TIdEspecieCobranca(t.FieldByName("ID_ESPECIE_COBRANCA")->AsFloat())))
        return;
    // The unique_ptr owns the form while the global merely points at it. The Global guard below
    // clears that pointer on every way out, exceptions included, so it does not outlive this
    // method.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> boleto(F_Titulo_Receber_Novo_Detalhe_Boleto =
                                                                       new TF_Titulo_Receber_Novo_Detalhe_Boleto(this));
    struct Global {
        ~Global() { F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr; }
    } global;
    boleto->setSequencialTitulo(chave);
    // The emptiness test comes first so that no field is read from a parameter query without rows;
    // the option is then off.
    boleto->habilitaOpcaoValorDocumento(!Q_ParametrosVenda->IsEmpty() &&
                                        Numero(Q_ParametrosVenda->FieldByName("desconto_abatimento_boleto")->AsVariant()) == 1);
    boleto->ShowModal();
    // Read before the form is destroyed by the reset on the next line; the answer decides whether
    // the list of boletos is reopened.
    const bool novo = boleto->getNovoBoletoGerado();
    boleto.reset();
    if (novo) {
        qryTituloReceberBoleto->Close();
        qryTituloReceberBoleto->Open();
    }
}

// The boleto form of the batch, in its global, owned by the detail. The flag of the form shown
// once in the run survives the creation of a later one.
void D::CriaFormularioBoletoLote() {
    const bool mostrou = vMostrouTelaImpressaoBoleto;
    F_Titulo_Receber_Novo_Detalhe_Boleto = new TF_Titulo_Receber_Novo_Detalhe_Boleto(this);
    vMostrouTelaImpressaoBoleto = mostrou;
}

// May be called more than once, since deleting a null pointer does nothing. The null it leaves is
// what tells the batch to create a fresh form for the next title.
void D::LiberaFormularioBoleto() {
    delete F_Titulo_Receber_Novo_Detalhe_Boleto;
    F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

// Walks the list and makes a boleto for each marked title that has none. Refusals tied to one
// title are recorded as its inconsistencies and the walk goes on; a receipt or a modified value
// raises an exception and ends the run. The form is shown for the first title that gets that far,
// and its choices serve the later ones.
void D::NovoBoletoLote() {
    TF_Titulo_Receber_Novo& lista = *Lista(Owner());
    TQuery& q = *lista.Q_Titulo_Receber;
    q.DisableControls();
    // Frees the form and turns the list's controls on again however the method ends, also when one
    // of the exceptions thrown inside the loop leaves it.
    struct Fim {
        D& d;
        TQuery& q;
        ~Fim() {
            d.LiberaFormularioBoleto();
            q.EnableControls();
        }
    } fim{*this, q};
    CriaFormularioBoletoLote();
    // A gate refusal stays recorded for the whole run, whatever later titles do.
    bool recusa = vErroHomologacao;
    for (q.First(); !q.Eof(); q.Next()) {
        // Both values come from the list as it was read: a marked title with one boleto already is
        // skipped without an inconsistency.
        if (q.FieldByName("check")->AsInteger() != 1 || q.FieldByName("QTDE_BOLETOS")->AsInteger() != 0) continue;
        const double chave = q.FieldByName("CHAVE")->AsFloat();
        const auto inconsistencia = [&](const std::string& mensagem) { lista.InsereInconsistencia(mensagem, chave); };
        // Cleared before the checks, so that what the title shows afterwards comes from this run
        // and not from an earlier attempt.
        ExcluiInconsistenciasTitulo(chave);
        if (q.FieldByName("TIPO_COBRANCA")->AsString() != "CO") {
            inconsistencia(kEspecieNaoCobranca);
            continue;
        }
        if (!Vazio(*q.FieldByName("DATA_BAIXA"))) {
            inconsistencia(kTituloLiquidado);
            continue;
        }
        try {
            VerificaSituacaoNota(chave);
        } catch (const Exception& e) {
            inconsistencia(e.Message());
            continue;
        }
        // The detail's own queries are reused and hold another title's rows until reopened, so
        // both must be bound to the list's current key before they are tested.
        Reabre(*Q_Baixa, "sequencial", Variant(chave));
        // Not recorded like the refusals above: the exception leaves the loop, so titles after
        // this one are not reached, while boletos already made remain.
        if (!Q_Baixa->IsEmpty()) throw Exception(kComRecebimento);
        Reabre(*Q_InstrucaoValor, "SEQUENCIAL_TITULO_RECEBER", Variant(chave));
        if (!Q_InstrucaoValor->IsEmpty()) throw Exception(kValorModificado);
        const double contaTitulo = Numero(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
        // Tested on the title's own account even when a correspondent one is set; a title with a
        // correspondent but no own account is still recorded as lacking one.
        if (contaTitulo <= 0) {
            inconsistencia(kSemConta);
            continue;
        }
        const TField& correspondente = *q.FieldByName("SEQ_CONTA_CORRESPONDENTE");
        const double conta = !correspondente.IsNull() ? correspondente.AsFloat() : contaTitulo;
        const double especie = q.FieldByName("ID_ESPECIE_COBRANCA")->AsFloat();
        // The second argument is false here and true for a single title; the batch writes the
        // refusal as an inconsistency and carries on.
        if (!VerificaHomologacaoBoleto(q.FieldByName("NUMERO_CONTA")->AsString(), false, TSequencialContaCorrente(conta),
                                       TIdEspecieCobranca(especie))) {
            recusa = vErroHomologacao = true;
            // The message names the title's own account, looked up by contaTitulo, although
            // approval may have been checked for the correspondent one. The charge type is padded
            // to five digits: 7 is shown as 00007.
            const std::string numero = VarToStr(RetornaValorCampo("VORNA_FIN.CONTA_CORRENTE", "NUMERO_CONTA",
                                                                  "SEQUENCIAL_CONTA_CORRENTE", "", Variant(contaTitulo)));
            inconsistencia("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " + numero +
                           " \", espécie de cobrança " + FormatFloat("00000", especie) +
                           " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
            continue;
        }
        try {
            // The title is this run's from here on; another session that made its boleto since
            // the list was read leaves nothing to make.
            const std::unique_ptr<ReservaEnvio> reserva = ReservaGeracaoBoleto(chave);
            // The check must come after the reservation: made before it, another session could
            // store a boleto between the two and the title would get a second one. Leaving by
            // continue also releases the reservation.
            if (BoletoGuardado(chave)) continue;
            // The form is missing here when the previous title failed and the handler below freed
            // it.
            if (!F_Titulo_Receber_Novo_Detalhe_Boleto) CriaFormularioBoletoLote();
            TF_Titulo_Receber_Novo_Detalhe_Boleto& boleto = *F_Titulo_Receber_Novo_Detalhe_Boleto;
            boleto.ImpressaoBoletoPelaTelaTituloReceber = true;
            boleto.setSequencialTitulo(chave);
            // From the second form on, nothing is shown: the date, justification and value option
            // kept in the list are put into the controls and the print or view handler is called
            // directly. ImprimeVisualiza "V" views; any other value prints.
            if (vMostrouTelaImpressaoBoleto) {
                boleto.edtDataBase->SetDate(lista.ImpressaoBoletoDataBase);
                boleto.mmJustificativa->SetText(lista.ImpressaoBoletoJustificativa);
                boleto.rdgValorDocumento->SetItemIndex(lista.ImpressaoBoletoValorDocumento);
                if (lista.ImprimeVisualiza != "V")
                    boleto.B_ImprimeClick(boleto.B_Imprime);
                else
                    boleto.B_VisualizaClick(boleto.B_Visualiza);
                boleto.B_Sair->Click();
            } else {
                // Set before the form is shown, so that a failure inside it does not bring the
                // form up again for the next title.
                vMostrouTelaImpressaoBoleto = true;
                boleto.HabilitaDesabilitaComponentes(lista.BoletosNovos > 0);
                boleto.ShowModal();
            }
        } catch (const Exception& e) {
            // The failure is recorded for this title and the form is dropped, so that no half-used
            // state reaches the next one.
            inconsistencia(e.Message());
            LiberaFormularioBoleto();
        }
        // The local copy keeps an earlier refusal: if title 3 was refused and the flag is reset
        // while title 5 is handled, this line sets it to true again.
        recusa = vErroHomologacao = recusa || vErroHomologacao;
    }
}

// ---- complementary and substitute boletos

// The open value the conversion left is read back from the database: a value of the title as
// stored, not the clerk's change, so that closing the detail afterwards asks nothing of its own.
void D::AtualizaValorAberto() {
    TDataSet& t = *MainTable;
    // A field can be written only while the dataset is in edit or insert state, so browse state is
    // left first; a state already open is kept.
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    // The column argument is a package function applied to the key, so the database computes the
    // open value for this title instead of returning a stored column.
    const Variant aberto = RetornaValorCampo("VORNA_FIN.TITULO_RECEBER",
                                             "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Sequencial_Titulo_Receber)",
                                             "Sequencial_Titulo_Receber", "", t.FieldByName("CHAVE")->AsVariant());
    EscreveDerivado([&aberto](TDataSet& d) { d.FieldByName("VALOR_ABERTO")->SetAsVariant(aberto); });
    // Run by hand because the form is already on screen and has to take up the title's new value.
    FormShow(this);
}

// Shows the conversion form and then refreshes the open value. The form is destroyed before the
// refresh on both paths, so that FormShow runs with the dialog already gone. The origin is "C" for
// a complement and "S" for a substitute.
void D::MostraBoletoComplementar(const std::string& origem, const std::string& caption, bool atualizaNaFalha) {
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> form(
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = new TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(this));
    form->SetCaption(caption);
    form->v_origem_processo = origem;
    try {
        form->ShowModal();
    } catch (...) {
        form.reset();
        // The substitute passes true and the complement false, so after a failure the substitute
        // alone refreshes the title before the error goes on.
        if (atualizaNaFalha) AtualizaValorAberto();
        throw;
    }
    form.reset();
    AtualizaValorAberto();
}

// What complement and substitute check first: a stored boleto, the invoice, and a title not made
// from a substitute or complementary boleto; then the bank withdrawal is read. False: stop here.
bool D::PermiteBoletoComplementar(const std::string& tipo) {
    // The two ways of stopping differ: a missing boleto returns false, while the invoice and
    // conversion checks leave by an exception, so the callers' own code does not run in either
    // case.
    if (qryTituloReceberBoleto->IsEmpty()) {
        Informa(kSemBoletoComplemento);
        return false;
    }
    const Variant chave = MainTable->FieldByName("CHAVE")->AsVariant();
    VerificaSituacaoNota(chave.AsDouble());
    Reabre(*Q_VerficaConversao, "SEQUENCIAL_TITULO_RECEBER", chave);
    if (!Q_VerficaConversao->IsEmpty())
        RecusaComErro("Não é permitido gerar um Boleto " + tipo +
                      " de um Título que foi originado de um Boleto Substituto ou Complementar! ");
    // Opened here but not judged: both buttons read possui_retirada_banco from it after this
    // method has returned true.
    Reabre(*Q_RetiradaBanco, "SEQUENCIAL_TITULO_RECEBER", chave);
    return true;
}

// Used to name the expected instruction in the messages; whether the title has it is decided by
// Q_RetiradaBanco.
std::string D::InstrucaoRetirada() const {
    return Q_ParametrosVenda->FieldByName("codigo_instrucao_cancelamento")->AsString();
}

void D::btnComplementarClick(TObject*) {
    if (!PermiteBoletoComplementar("Complementar")) return;
    // The opposite of the substitute's condition: a complement needs a receipt and a substitute
    // needs none, so a given title qualifies for at most one of the two.
    if (Q_Baixa->IsEmpty()) {
        Informa("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção "
                "Substituir!");
        return;
    }
    const double retirada = Numero(Q_RetiradaBanco->FieldByName("possui_retirada_banco")->AsVariant());
    // Both conditions are required. With the withdrawal present but an updated value of 0 the
    // title falls through to the message, which therefore names both possible reasons.
    if (retirada == 1 && Numero(MainTable->FieldByName("VALOR_ATUALIZADO")->AsVariant()) > 0) {
        MostraBoletoComplementar("C", "Título a Receber Detalhe - Boleto Complementar", false);
        return;
    }
    Informa("Operação não permitida! O título não possui a instrução (" + InstrucaoRetirada() +
            ") de retirada do banco, ou já está baixado. Por favor verifique!");
}

void D::btnSubstituirBoletoClick(TObject*) {
    if (!PermiteBoletoComplementar("Substituto")) return;
    if (!Q_Baixa->IsEmpty()) {
        Informa(kComRecebimento);
        return;
    }
    const double retirada = Numero(Q_RetiradaBanco->FieldByName("possui_retirada_banco")->AsVariant());
    const double atualizado = Numero(MainTable->FieldByName("VALOR_ATUALIZADO")->AsVariant());
    if (retirada == 1 && atualizado > 0) {
        MostraBoletoComplementar("S", "Título a Receber Detalhe - Boleto Substituto", true);
    } else if (retirada != 0) {
        // Reached with the withdrawal present but nothing left to charge: retirada 1 and an
        // updated value of 0 give the settled message, while retirada 0 goes to the branch below
        // whatever the value is.
        if (atualizado == 0) Informa("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    } else {
        Informa("Operação não permitida! O título não possui a instrução (" + InstrucaoRetirada() +
                ") de retirada do banco. Por favor verifique!");
    }
}

// ---- the credit-bureau boleto

namespace {

// The temporary title an item still records is removed and the record cleared, in a transaction
// of their own; nothing raised (the caller's error is the one that counts).
void RemoveTituloTemporario(const Variant& item) {
    TQuery gerado;
    gerado.SetDatabaseName("Data_Base");
    gerado.SQL.SetText("SELECT SEQUENCIAL_TITULO_GERADO FROM VORNA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :ITEM");
    try {
        gerado.ParamByName("ITEM").SetAsVariant(item);
        gerado.Open();
        // Nothing recorded means that the block failed before making a title, or that the title
        // was already removed, so there is nothing to clean up.
        if (gerado.IsEmpty() || gerado.Fields().Fields(0)->IsNull()) return;
        const Variant titulo = gerado.Fields().Fields(0)->AsVariant();
        gerado.Close();
        TDatabase& db = gerado.Database();
        // The caller must have ended its own transaction before this one starts. The delete and
        // the clearing of the record are committed together, so the item does not go on pointing
        // at a deleted title.
        db.StartTransaction();
        try {
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText("DELETE FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO");
            q.ParamByName("TITULO").SetAsVariant(titulo);
            q.ExecSQL();
            q.SQL.SetText("UPDATE VORNA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ITEM");
            q.ParamByName("ITEM").SetAsVariant(item);
            q.ExecSQL();
            db.Commit();
        } catch (...) {
            if (db.InTransaction()) db.Rollback();
        }
    } catch (...) {
        // the title stays for a later click; the original error goes on
    }
}

}  // namespace

// Has the database make a temporary title for the item, prints the boleto from it, then deletes
// the title and clears the item's record in one commit. A failure rolls back, removes the title
// separately, drops the cached edit and passes the error on.
void D::btnVisualizaBoletoSerasaClick(TObject*) {
    TQuery& b = *Q_BoletoSerasa;
    // Refused when both closing fields are null; either one filled in is enough to count the
    // remittance as closed.
    if (b.FieldByName("DATA_FECHAMENTO")->IsNull() && b.FieldByName("USUARIO_FECHAMENTO")->IsNull())
        RecusaComErro("Atenção! Não é possivel visualizar o boleto pois a remessa " + b.FieldByName("NUMERO_REMESSA")->AsString() +
                      " ainda não foi fechada. Por favor, verifique!");
    TDatabase& db = b.Database();
    if (!db.InTransaction()) db.StartTransaction();
    // Kept in a variable because the dataset is closed and reopened below, and because the failure
    // path needs the key whatever state the dataset is in.
    const Variant item = b.FieldByName("ID_SERASA_PEFIN_ITEM")->AsVariant();
    try {
        TQuery bloco;
        bloco.SetDatabaseName("Data_Base");
        bloco.SQL.SetText(kGeraBoletoPefin);
        bloco.ParamByName("p_id_serasa_pefin_item").SetAsVariant(item);
        bloco.ExecSQL();
        b.Close();
        b.Open();
        // Reopening puts the cursor on the first item, so the clicked one has to be found again;
        // without this, a tab with several items could read and clear another item's title.
        b.Locate("ID_SERASA_PEFIN_ITEM", item);
        const Variant gerado = b.FieldByName("SEQUENCIAL_TITULO_GERADO")->AsVariant();
        // The list is emptied before the new title is put in, so keys left from an earlier use do
        // not stay beside it.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado);
        {
            // The inner block ends the service's life before the title it printed from is deleted.
            auto servico = std::make_unique<TF_eDocImpressaoBoleto>(this);
            servico->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            servico->ID_SERASA_PEFIN_ITEM = item.AsDouble();
            servico->Imprimir = 0;
            servico->Empresa = MainTable->FieldByName("CODIGO_EMPRESA")->AsFloat();
            servico->GerarBoleto("M", "N", 0, b.FieldByName("DATA_BASE")->AsDateTime(), "", true, true, false);
        }
        TQuery exclui;
        exclui.SetDatabaseName("Data_Base");
        exclui.SQL.SetText("DELETE FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_GERADO");
        exclui.ParamByName("SEQUENCIAL_TITULO_GERADO").SetAsVariant(gerado);
        exclui.ExecSQL();
        b.Edit();
        b.FieldByName("SEQUENCIAL_TITULO_GERADO")->Clear();
        b.Post();
        // Post puts the cleared field in the cache and ApplyUpdates sends it to the database, in
        // the same transaction as the delete above. The cache is marked as done with CommitUpdates
        // after the database commit, so a commit that fails still leaves the edit to be cancelled.
        b.ApplyUpdates();
        if (db.InTransaction()) db.Commit();
        b.CommitUpdates();
    } catch (...) {
        // The rollback comes first because RemoveTituloTemporario opens its own transaction. If
        // the delete above had already run, it is undone here together with the item's change, so
        // the helper finds both the record and the title.
        if (db.InTransaction()) db.Rollback();
        // The block committed the temporary title before anything could fail: it goes now.
        RemoveTituloTemporario(item);
        // Drops the unsent clearing of the field, so that it is not applied by a later click; the
        // original error is then raised again.
        b.CancelUpdates();
        throw;
    }
}

}  // namespace vorna
