/*
 * Enters collection instructions for open receivable titles: the user searches titles, gives an
 * instruction, gathers rows in an in-memory pending list and confirms them into the database
 * together. Searches are built as nested SQL text whose binds Vincula fills again before each
 * opening. Rows of VORNA.CLAUSULA_IN pass key lists to those statements: 0 holds titles found by
 * search-and-include, 5 titles instructed in returns mode, 6 the pending titles. In returns mode
 * the form reads the merchandise return screen, proposes instruction and amount from it, leaves
 * the transaction alone and checks the order's total on closing.
 */
#include "finance/receivables/U_Instrucao_Titulo.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Instrucao_Titulo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace {

constexpr const char* kNenhum = "< Nenhum >";
constexpr const char* kAtencao = ".:: Atenção ::.";
// OrdenaTitulos looks for this text to find where its own ordering starts, so a new sort replaces
// the previous one. It must stay unique within the statement.
constexpr const char* kMarcadorOrdemT = "/* Clausula ORDER BY T */";

// The open titles, with the columns every variant of the list gives.
constexpr const char* kTituloBase =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\r\n"
    "       T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\r\n"
    "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\",\r\n"
    "       T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\r\n"
    "  FROM VORNA_FIN.V_TITULO_RECEBER T\r\n"
    " WHERE T.DATA_BAIXA IS NULL\r\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:CODIGO_EMPRESA_LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :CODIGO_EMPRESA_LOCAL)";
// Joined to the end of kTituloBase, which closes inside its WHERE clause. BETWEEN takes in both
// end dates. Both period variants use the same two bind names, so Vincula need not know which date
// was chosen.
constexpr const char* kPeriodoVencimento = "\r\n   AND T.data_vencimento between :data_inicial and :data_final";
constexpr const char* kPeriodoEmissao = "\r\n   AND T.data_emissao between :data_inicial and :data_final";

// Open titles of closed shipping folders whose species go to the bank and which no instruction
// sent to the bank has reached yet.
constexpr const char* kTituloPastasFechadas =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",\r\n"
    "       E.CODIGO_ESPECIE \"Especie\",\r\n"
    "       SUBSTR(VORNA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\",\r\n"
    "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",\r\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,\r\n"
    "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    "  JOIN VORNA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
    " WHERE T.DATA_BAIXA IS NULL\r\n"
    "   AND E.REMESSA_BANCARIA = 1\r\n"
    "   AND EC.TIPO = 'CO'\r\n"
    "   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)\r\n"
    "   AND T.CODIGO_EMPRESA_LOCAL = DECODE(:CODIGO_EMPRESA_LOCAL, 0, T.CODIGO_EMPRESA_LOCAL, :CODIGO_EMPRESA_LOCAL)\r\n"
    "   AND EXISTS (SELECT 1\r\n"
    "                 FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
    "                 JOIN VORNA_VEN.ITEM_ROMANEIO IR ON IR.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\r\n"
    "                 JOIN VORNA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = IR.SEQUENCIAL_ROMANEIO\r\n"
    "                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                  AND RO.DATA_BAIXA IS NOT NULL)\r\n"
    "   AND NOT EXISTS (SELECT 1\r\n"
    "                     FROM VORNA_FIN.INSTRUCAO_TITULO IT\r\n"
    "                     JOIN VORNA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\r\n"
    "                    WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                      AND IC.GERA_REMESSA = 1)";
// Fits kTituloPastasFechadas only: the alias E comes from that statement's join and kTituloBase
// has none.
constexpr const char* kEspecieTitulo = "\r\n AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE";

// The row with code 0 works with the DECODE in the title statements: for 0 the column is compared
// with itself, so titles of any company pass. The other rows are companies the user has permission
// for.
constexpr const char* kEmpresas =
    "SELECT 0 CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM DUAL\r\n"
    "UNION ALL\r\n"
    "SELECT E.CODIGO_EMPRESA, '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL DESCRICAO\r\n"
    "  FROM VORNA_FIS.EMPRESA E\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\r\n"
    " ORDER BY 2";

constexpr const char* kSequencia = "VORNA_FIN.SQ_INSTRUCAO_TITULO";
// TRUNC drops the time of day from the date, UID is the number of the connected database user, and
// an account of 0 is stored as NULL. That is why ConfirmaLinha may bind 0 for a row without an
// account.
constexpr const char* kInsereInstrucao =
    "INSERT INTO VORNA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,\r\n"
    "       SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE)\r\n"
    "VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, TRUNC(:DATA), UID,\r\n"
    "        :COMPLEMENTO, :OBSERVACAO, DECODE(:SEQ_CONTA_CORRENTE, 0, NULL, :SEQ_CONTA_CORRENTE))";
constexpr const char* kRelacionaInstrucao =
    "BEGIN\r\n"
    "  VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(:id_devolucao_pedido, :sequencial_instrucao_receber);\r\n"
    "END;";

// The accounts of the species' bank held by the local company or by a company that has it as a
// branch.
constexpr const char* kContas =
    "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\r\n"
    "       A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
    "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
    "  JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
    " WHERE B.CODIGO_BANCO = :BANCO\r\n"
    "   AND (C.CODIGO_EMPRESA = :LOCAL\r\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VORNA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))\r\n"
    " ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA";

// The title list's columns: the names the filter may use, and how a typed value is bound.
enum class TTipoColuna { Texto, Numero, Data };
// The name is the alias as the title statements write it, accents and case included. The type
// decides whether a comparison value is bound as number, date or text.
struct TColunaTitulo {
    const char* nome;
    TTipoColuna tipo;
};
// The order matters: FormShow fills the filter's column box from this table and preselects
// position 4, counted from 0, which is "Favorecido". A column added before it moves that default.
constexpr TColunaTitulo kColunas[] = {
    {"Chave", TTipoColuna::Numero},          {"Numero", TTipoColuna::Texto},
    {"Codigo Empresa", TTipoColuna::Numero}, {"Especie", TTipoColuna::Texto},
    {"Favorecido", TTipoColuna::Texto},      {"Vencimento", TTipoColuna::Data},
    {"Valor", TTipoColuna::Numero},          {"Codigo Cliente", TTipoColuna::Numero},
    {"Data Emissão", TTipoColuna::Data},     {"Origem", TTipoColuna::Texto},
    {"Codigo Banco", TTipoColuna::Numero},   {"ABATIMENTO", TTipoColuna::Numero},
    {"NUMERO_TITULO_BANCO", TTipoColuna::Texto}, {"Borderô", TTipoColuna::Numero},
    {"VALOR_ABERTO", TTipoColuna::Numero},
};

// Exact match against the table, null when unknown. The column name becomes part of the SQL text,
// so CondicaoFiltro accepts only names found here.
const TColunaTitulo* ColunaTitulo(const std::string& nome) {
    for (const TColunaTitulo& c : kColunas)
        if (nome == c.nome) return &c;
    return nullptr;
}

// The operators of the filter and their conditions on a column (a quoted name) and :VALOR.
struct TOperador {
    // The condition is put together as column, antes, bind, depois. "Iniciado" on "Numero" gives
    // "Numero" LIKE :VALOR_FILTRO || '%'.
    const char* nome;
    const char* antes;
    const char* depois;
};
// The three text searches must stay first: VinculaFiltro takes positions 3 and up as comparisons
// and may bind those as number or date. The operator box is filled in this same order.
constexpr TOperador kOperadores[] = {
    {"Contendo", " LIKE '%' || ", " || '%'"}, {"Iniciado", " LIKE ", " || '%'"}, {"Finalizado", " LIKE '%' || ", ""},
    {"=", " = ", ""}, {"<", " < ", ""}, {"<=", " <= ", ""}, {">", " > ", ""}, {">=", " >= ", ""}, {"<>", " <> ", ""},
};

// The proposals of returns mode: for each case the company's column without and with electronic
// collection.
struct TProposta {
    // Pointers to members, because the codes themselves are read from the company's parameters at
    // each show. InstrucaoProposta applies the chosen pointer to the record it is given.
    Variant TCodigosDevolucao::*semEnvio;
    Variant TCodigosDevolucao::*comEnvio;
};
constexpr TProposta kClassificacao{&TCodigosDevolucao::CLASSIFICACAO_SEM_ENVIO, &TCodigosDevolucao::CLASSIFICACAO_COM_ENVIO};
constexpr TProposta kParcial{&TCodigosDevolucao::INSTRUCAO_PARCIAL_DEPOSITO, &TCodigosDevolucao::CODIGO_INSTRUCAO_PARCIAL};
constexpr TProposta kIntegral{&TCodigosDevolucao::INSTRUCAO_INTEGRAL_DEPOSITO, &TCodigosDevolucao::CODIGO_INSTRUCAO_INTEGRAL};
constexpr TProposta kOutraVenda{&TCodigosDevolucao::DEVOLUCAO_OUTRA_VENDA_S_ENVIO,
                                &TCodigosDevolucao::DEVOLUCAO_OUTRA_VENDA_C_ENVIO};

// Null, empty and unreadable values all count as 0, and text is trimmed before it is converted: "
// 12 " gives 12, "abc" gives 0. Callers therefore cannot tell a missing value from a real zero.
double Numero(const Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.IsNumeric()) return v.AsDouble();
    return StrToFloatDef(Trim(v.AsString()), 0);
}
// Takes a null pointer too, so the result of FindField can be passed on directly when a column may
// be absent.
double Numero(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }
std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? "" : v.AsString(); }

// The first row of a statement as a query the caller frees; parameters by name.
std::unique_ptr<TQuery> Abre(const std::string& sql, const TValoresParametros& parametros = {}) {
    return AbreComParametros(sql, parametros);
}

void Executa(const std::string& sql, const TValoresParametros& parametros) { ExecutaComParametros(sql, parametros); }

void Aviso(const std::string& texto) { MessageDlgCaption(kAtencao, texto, mtWarning, {mbOK}); }

// The whole part of a date-time is the day, so 45000.75 becomes 45000. The day comes from the
// server's clock, not the workstation's.
TDateTime HojeServidor() { return std::floor(static_cast<double>(RetornaDataHoraServidor())); }

// A shortest decimal text in the library's number format, no thousands separators.
std::string NumeroSimples(double v) { return FloatToStr(v); }

}  // namespace

// ---- TContaCorrente ----

void TContaCorrente::carregaDados(double chave) {
    // Emptied first, so a key that is not found leaves no data of the account chosen before.
    limpaDados();
    auto q = Abre("SELECT C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\r\n"
                  "  FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
                  "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
                  "  JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
                  " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CHAVE",
                  {{"CHAVE", Variant(chave)}});
    if (q->IsEmpty()) return;
    // Set only once a row is there: SelecionaContaCorrente takes a key above 0 as the sign that
    // the loading worked.
    sequencialContaCorrente = chave;
    numeroConta = StrToFloatDef(Trim(q->FieldByName("NUMERO_CONTA")->AsString()), 0);
    codigoBanco = Numero(q->FieldByName("CODIGO_BANCO"));
    descricaoConta = q->FieldByName("NOME")->AsString();
    nomeBanco = q->FieldByName("NOME_BANCO")->AsString();
    codigoAgencia = q->FieldByName("CODIGO_AGENCIA")->AsString();
    nomeAgencia = q->FieldByName("NOME_AGENCIA")->AsString();
}

// Assigning a fresh object brings each member back to its initial value, including members added
// later.
void TContaCorrente::limpaDados() { *this = TContaCorrente(); }

// ---- rules of returns mode ----

std::string ComplementoDevolucao(const TDadosDevolucao& d, const TTituloInstrucao& t) {
    // This composition comes before the other cases and uses the surcharge discount to two
    // decimals, so 12.345 gives 12.35.
    if (d.composicao == "O") return NumeroSimples(TF_Instrucao_Titulo::Truncar(d.desconto_sobrepreco));
    // For grouped orders the discount is capped at what the title can still bear. A title of 100
    // with an abatement of 10 and a discount of 95 gives 90, since 100 is below 105; a discount of
    // 50 stays 50.
    if (d.pedido_agrupado == 1)
        return NumeroSimples(t.valor < t.abatimento + d.total_desconto ? t.valor - t.abatimento : d.total_desconto);
    // An integral return, or operation types 3 and 6, asks for the second discount total plus the
    // ICMS ST, up to the open value. With 80 + 5.50 the amount is 85.50 on a title with 200 open,
    // but 60 when only 60 is open.
    if (d.parcial_integral != 0 || d.tipo_operacao == 3 || d.tipo_operacao == 6) {
        const double x = d.total_desconto_2 + d.total_valor_icms_st;
        // Two decimals without thousands separators, so that TO_NUMBER reads it back.
        if (t.valor_aberto >= x) return FormatFloat("0.00", x);
        return NumeroSimples(t.valor_aberto);
    }
    // What remains is a partial return of the other operation types: the items' grand total,
    // without a limit by the title.
    return NumeroSimples(d.total_geral);
}

// Chooses the case first and then the company's column for it, with or without electronic
// collection. A null result with vazio false means that no case applies; vazio true means that a
// case applies but the company has no code for it. Edit_EspecieExit reacts differently to the two.
Variant InstrucaoProposta(const TDadosDevolucao& d, const TCodigosDevolucao& c, bool eletronica, bool* vazio) {
    const TProposta* p = nullptr;
    const bool devolucaoOuRefaturamento = d.tipo_operacao == 0 || d.tipo_operacao == 1;
    // The order decides: an operation of type 0 with weight loss takes the classification code
    // even when the return is integral. Types 0 and 1 are told apart by parcial_integral only
    // after that.
    if (d.tipo_operacao == 6 || (d.tipo_operacao == 0 && d.quebra_peso)) p = &kClassificacao;
    else if (devolucaoOuRefaturamento && d.parcial_integral == 0) p = &kParcial;
    else if (devolucaoOuRefaturamento && d.parcial_integral == 1) p = &kIntegral;
    if (d.tipo_operacao == 8) p = &kOutraVenda;
    if (vazio) *vazio = false;
    if (!p) return Variant();
    const Variant& codigo = c.*(eletronica ? p->comEnvio : p->semEnvio);
    // A column holding nothing but blanks counts as no code.
    if (vazio) *vazio = codigo.IsNull() || Trim(codigo.AsString()).empty();
    return codigo;
}

// ---- the form ----

TF_Instrucao_Titulo::TF_Instrucao_Titulo(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Instrucao_Titulo");
    SetCaption("Instruções");
    // The pending dataset comes before the controls, because its grid is bound to DS_Pendente
    // while they are built. FormCreate goes last: it reads the text of Q_Titulo and hands
    // Edit_Instrucao to the detail dialog.
    CriaPendente();
    CriaControles();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    // The handlers call back into this object and its buttons. They are detached here so that
    // closing or freeing the query during destruction cannot reach controls that are already gone.
    OnShow = nullptr;
    OnClose = nullptr;
    Q_Titulo->AfterOpen = nullptr;
    Q_Titulo->AfterClose = nullptr;
    // Cleared only when it points to this instance, so destroying one form leaves the global of
    // another alone.
    if (F_Instrucao_Titulo == this) F_Instrucao_Titulo = nullptr;
}

void TF_Instrucao_Titulo::CriaPendente() {
    CDS_Pendente = CreateComponent<TClientDataSet>(this, "CDS_Pendente");
    struct TCampo {
        const char* nome;
        TFieldType tipo;
        int tamanho;
    };
    // The pending rows live in memory until they are confirmed. The sizes limit the text:
    // FAVORECIDO holds 40 characters, and PreencheLinha cuts the title's text to that length.
    static const TCampo kCampos[] = {
        {"SEQUENCIAL_TITULO_RECEBER", ftFloat, 0}, {"NUMERO_TITULO", ftString, 30},
        {"NUMERO_TITULO_BANCO", ftString, 30},     {"DATA_VENCIMENTO", ftDateTime, 0},
        {"VALOR", ftFloat, 0},                     {"FAVORECIDO", ftString, 40},
        {"CODIGO_INSTRUCAO_COBRANCA", ftFloat, 0}, {"DATA", ftDateTime, 0},
        {"USUARIO", ftString, 30},                 {"COMPLEMENTO", ftString, 30},
        {"DESCRICAO_INSTRUCAO", ftString, 40},     {"ID_ESPECIE_COBRANCA", ftFloat, 0},
        {"OBSERVACAO", ftString, 1024},            {"SEQUENCIAL_CONTA_CORRENTE", ftFloat, 0},
    };
    for (const TCampo& c : kCampos) CDS_Pendente->FieldDefs.Add(c.nome, c.tipo, c.tamanho);
    // The field objects exist only after this call, so the display format of VALOR has to be set
    // below it.
    CDS_Pendente->CreateDataSet();
    if (auto* f = dynamic_cast<TNumericField*>(CDS_Pendente->FindField("VALOR"))) f->DisplayFormat = ",0.00";
    DS_Pendente = CreateComponent<TDataSource>(this, "DS_Pendente");
    DS_Pendente->SetDataSet(CDS_Pendente);
}

void TF_Instrucao_Titulo::CriaControles() {
    TWinControl* p = this;
    auto edicao = [this](const char* nome, TWinControl* pai) { return CriaControle<TEdit>(this, nome, pai); };
    auto botao = [this](const char* nome, TWinControl* pai, TNotifyEvent e) {
        TSpeedButton* b = CriaControle<TSpeedButton>(this, nome, pai);
        b->OnClick = std::move(e);
        return b;
    };
    // Builds a key handler that lets F3 in an edit press its search button. The key is zeroed so
    // that nothing else handles it. The button is captured by pointer, so it must be created
    // before the edit's handler is assigned.
    auto f3 = [](TSpeedButton* b) {
        return [b](TObject*, unsigned short& key, TShiftState) {
            if (key == VK_F3 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    };

    lblInstrucao = CriaControle<TLabel>(this, "lblInstrucao", p, "Ins&trução");
    Edit_Instrucao = edicao("Edit_Instrucao", p);
    Edit_Instrucao->OnExit = [this](TObject* s) { Edit_InstrucaoExit(s); };
    b_instrucao = botao("b_instrucao", p, [this](TObject* s) { b_instrucaoClick(s); });
    Edit_Instrucao->OnKeyDown = f3(b_instrucao);
    Label_Instrucao = CriaControle<TLabel>(this, "Label_Instrucao", p);
    lblEspecie = CriaControle<TLabel>(this, "lblEspecie", p, "Espécie Co&brança");
    Edit_Especie = edicao("Edit_Especie", p);
    Edit_Especie->OnExit = [this](TObject* s) { Edit_EspecieExit(s); };
    b_especie = botao("b_especie", p, [this](TObject* s) { b_especieClick(s); });
    Edit_Especie->OnKeyDown = f3(b_especie);
    Label_Especie = CriaControle<TLabel>(this, "Label_Especie", p);
    // Species entry stays closed until Edit_InstrucaoExit meets an instruction that changes the
    // species.
    Edit_Especie->SetEnabled(false);
    b_especie->SetEnabled(false);

    Panel_ContaCorrente = CriaControle<TPanel>(this, "Panel_ContaCorrente", p, "Conta Corrente ");
    CriaControle<TLabel>(this, "lblLocal", Panel_ContaCorrente, "Local ");
    Edit_Local = edicao("Edit_Local", Panel_ContaCorrente);
    // Leaving the edit and pressing the button share one method; the argument says whether a
    // search window may open first. The account edit below works the same way.
    Edit_Local->OnExit = [this](TObject*) { ValidaEmpresaLocal(false); };
    b_local = botao("b_local", Panel_ContaCorrente, [this](TObject*) { ValidaEmpresaLocal(true); });
    Edit_Local->OnKeyDown = f3(b_local);
    Label_Local = CriaControle<TLabel>(this, "Label_Local", Panel_ContaCorrente);
    CriaControle<TLabel>(this, "lblConta", Panel_ContaCorrente, "Conta Corrente ");
    Edit_ContaCorrente = edicao("Edit_ContaCorrente", Panel_ContaCorrente);
    Edit_ContaCorrente->OnExit = [this](TObject*) { SelecionaContaCorrente(false); };
    b_conta = botao("b_conta", Panel_ContaCorrente, [this](TObject*) { SelecionaContaCorrente(true); });
    Edit_ContaCorrente->OnKeyDown = f3(b_conta);
    Label_Conta = CriaControle<TLabel>(this, "Label_Conta", Panel_ContaCorrente);
    CriaControle<TLabel>(this, "lblBanco", Panel_ContaCorrente, "Banco");
    Label_Banco = CriaControle<TLabel>(this, "Label_Banco", Panel_ContaCorrente);
    CriaControle<TLabel>(this, "lblAgencia", Panel_ContaCorrente, "Agência");
    Label_Agencia = CriaControle<TLabel>(this, "Label_Agencia", Panel_ContaCorrente);

    Panel_MoraMulta = CriaControle<TPanel>(this, "Panel_MoraMulta", p);
    CriaControle<TLabel>(this, "lblMora", Panel_MoraMulta, "Mora Diária");
    Edit_Mora = edicao("Edit_Mora", Panel_MoraMulta);
    // Mora and multa are for display: MostraMoraMulta fills them from the species, and no value is
    // read back from them.
    Edit_Mora->SetEnabled(false);
    CriaControle<TLabel>(this, "lblMulta", Panel_MoraMulta, "Multa");
    Edit_Multa = edicao("Edit_Multa", Panel_MoraMulta);
    Edit_Multa->SetEnabled(false);

    CriaControle<TLabel>(this, "lblFiltro", p, "Filtro");
    ComboBox_Coluna = CriaControle<TComboBox>(this, "ComboBox_Coluna", p);
    ComboBox_Operador = CriaControle<TComboBox>(this, "ComboBox_Operador", p);
    ComboBox_Operador->Style = TComboBoxStyle::csDropDownList;
    // Filled in table order, since VinculaFiltro works with the position of the selected item.
    for (const TOperador& o : kOperadores) ComboBox_Operador->Items.Add(o.nome);
    Edit_Filtro = edicao("Edit_Filtro", p);
    RadioMaiusculas = CriaControle<TRadioButton>(this, "RadioMaiusculas", p, "&Maiúsculas");
    RadioMinusculas = CriaControle<TRadioButton>(this, "RadioMinusculas", p, "Mi&núsculas");
    RadioIdentico = CriaControle<TRadioButton>(this, "RadioIdentico", p, "&Idêntico");
    RadioMaiusculas->SetChecked(true);

    Q_Empresa = CreateComponent<TQuery>(this, "Q_Empresa");
    Q_Empresa->SetDatabaseName("Data_Base");
    Q_Empresa->SQL.SetText(kEmpresas);
    DS_Empresa = CreateComponent<TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    CriaControle<TLabel>(this, "lblEmpresa", p, "E&mpresa");
    DBLookupComboBox_Empresa = CriaControle<TDBLookupComboBox>(this, "DBLookupComboBox_Empresa", p);
    DBLookupComboBox_Empresa->SetListSource(DS_Empresa);
    DBLookupComboBox_Empresa->SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox_Empresa->SetListField("DESCRICAO");

    CheckBox_Periodo = CriaControle<TCheckBox>(this, "CheckBox_Periodo", p, "Período");
    CheckBox_Periodo->OnClick = [this](TObject* s) { CheckBox_PeriodoClick(s); };
    RadioVencimento = CriaControle<TRadioButton>(this, "RadioVencimento", p, "Vencimento");
    RadioEmissao = CriaControle<TRadioButton>(this, "RadioEmissao", p, "Emissão");
    RadioVencimento->SetChecked(true);
    DateEdit_Inicial = CriaControle<TDateEdit>(this, "DateEdit_Inicial", p);
    DateEdit_Final = CriaControle<TDateEdit>(this, "DateEdit_Final", p);
    // The casts give the list one element type, without which the braces could not hold different
    // control classes. The period fields stay hidden until their check box is set.
    for (TControl* c : {static_cast<TControl*>(RadioVencimento), static_cast<TControl*>(RadioEmissao),
                        static_cast<TControl*>(DateEdit_Inicial), static_cast<TControl*>(DateEdit_Final)})
        c->SetVisible(false);
    CheckBox_PastasFechadas = CriaControle<TCheckBox>(this, "CheckBox_PastasFechadas", p, "Todos os Títulos de Pastas Fechadas");
    CheckBox_PastasFechadas->OnClick = [this](TObject* s) { CheckBox_PastasFechadasClick(s); };
    CheckBox_EspecieTitulo = CriaControle<TCheckBox>(this, "CheckBox_EspecieTitulo", p, "Espécie");
    CheckBox_EspecieTitulo->OnClick = [this](TObject* s) { CheckBox_EspecieTituloClick(s); };
    Edit_EspecieTitulo = edicao("Edit_EspecieTitulo", p);
    Edit_EspecieTitulo->OnExit = [this](TObject* s) { Edit_EspecieTituloExit(s); };
    b_especie_titulo = botao("b_especie_titulo", p, [this](TObject* s) { b_especie_tituloClick(s); });
    Edit_EspecieTitulo->OnKeyDown = f3(b_especie_titulo);
    Label_EspecieTitulo = CriaControle<TLabel>(this, "Label_EspecieTitulo", p);
    for (TControl* c : {static_cast<TControl*>(CheckBox_EspecieTitulo), static_cast<TControl*>(Edit_EspecieTitulo),
                        static_cast<TControl*>(b_especie_titulo), static_cast<TControl*>(Label_EspecieTitulo)})
        c->SetVisible(false);

    B_Pesquisa = CriaControle<TSpeedButton>(this, "B_Pesquisa", p, "&Pesquisar");
    B_Pesquisa->OnClick = [this](TObject* s) { B_PesquisaClick(s); };
    SpeedButton2 = CriaControle<TSpeedButton>(this, "SpeedButton2", p, "Pesquisar e &Incluir");
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    B_Todos = CriaControle<TSpeedButton>(this, "B_Todos", p, "Selecionar &Todos");
    B_Todos->OnClick = [this](TObject* s) { B_TodosClick(s); };

    Q_Titulo = CreateComponent<TQuery>(this, "Q_Titulo");
    Q_Titulo->SetDatabaseName("Data_Base");
    Q_Titulo->SQL.SetText(kTituloBase);
    // Runs at each opening, because the fields may be new and need their format again. Adding is
    // allowed only with rows in the list. The button and the menu item used here are created
    // further down, which works because nothing opens the query before.
    Q_Titulo->AfterOpen = [this](TDataSet* d) {
        if (auto* f = dynamic_cast<TNumericField*>(d->FindField("Valor"))) f->DisplayFormat = ",0.00";
        b_adiciona->SetEnabled(!d->IsEmpty());
        Adiciona1->Enabled = !d->IsEmpty();
    };
    Q_Titulo->AfterClose = [this](TDataSet*) {
        b_adiciona->SetEnabled(false);
        Adiciona1->Enabled = false;
    };
    DS_Titulo = CreateComponent<TDataSource>(this, "DS_Titulo");
    DS_Titulo->SetDataSet(Q_Titulo);
    DBGrid_Titulo = CriaControle<TDBGrid>(this, "DBGrid_Titulo", p);
    DBGrid_Titulo->SetDataSource(DS_Titulo);
    DBGrid_Titulo->SetReadOnly(true);
    // Several rows can be marked; b_adicionaClick handles two or more marked rows as a batch.
    DBGrid_Titulo->DBOptions |= dgMultiSelect | dgRowSelect;
    static const std::pair<const char*, const char*> kGradeTitulos[] = {
        {"Codigo Empresa", "Empresa"}, {"Chave", "Chave"},       {"Especie", "Esp."},
        {"Numero", "Número"},          {"NUMERO_TITULO_BANCO", "No Titulo Banco"},
        {"Favorecido", "Favorecido"},  {"Vencimento", "Vencimento"}, {"Valor", "Valor"},
    };
    for (const auto& [campo, titulo] : kGradeTitulos) DBGrid_Titulo->AddColumn(campo, titulo);
    DBGrid_Titulo->OnTitleClick = [this](TColumn* c) { OrdenaTitulos(c); };

    b_adiciona = CriaBotao(this, ToolBar1, "b_adiciona", "&Adiciona", "Adiciona os títulos à lista",
                           [this](TObject* s) { b_adicionaClick(s); });
    b_remove = CriaBotao(this, ToolBar1, "b_remove", "&Remove", "Remove o título da lista",
                         [this](TObject* s) { b_removeClick(s); });
    b_confirmar = CriaBotao(this, ToolBar1, "b_confirmar", "&Confirmar", "Grava as instruções da lista",
                            [this](TObject* s) { b_confirmarClick(s); });
    // The menu item goes through the button, so the shortcut does nothing while the button is
    // disabled.
    Adiciona1 = CriaItemMenu(this, PopupMenu1, "Adiciona1", "&Adiciona", "Ins", [this](TObject*) {
        if (b_adiciona->Enabled()) b_adiciona->Click();
    });
    Remove1 = CriaItemMenu(this, PopupMenu1, "Remove1", "&Remove", "Ctrl+Del", [this](TObject*) {
        if (b_remove->Enabled()) b_remove->Click();
    });
    b_adiciona->SetEnabled(false);
    Adiciona1->Enabled = false;

    DBGrid_Pendente = CriaControle<TDBGrid>(this, "DBGrid_Pendente", p);
    DBGrid_Pendente->SetDataSource(DS_Pendente);
    static const std::pair<const char*, const char*> kGradePendente[] = {
        {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"NUMERO_TITULO", "Número"}, {"NUMERO_TITULO_BANCO", "No Título Banco"},
        {"DATA_VENCIMENTO", "Vencimento"},      {"VALOR", "Valor"},         {"DESCRICAO_INSTRUCAO", "Instrução"},
        {"COMPLEMENTO", "Complemento"},         {"OBSERVACAO", "Observação"},
    };
    for (const auto& [campo, titulo] : kGradePendente) DBGrid_Pendente->AddColumn(campo, titulo);
    CriaControle<TLabel>(this, "lblTotal", p, "Total");
    Label_Total = CriaControle<TLabel>(this, "Label_Total", p);
}

// Runs once, from the constructor. It keeps the base statement as the text that later searches
// start from and creates the detail dialog on the same pending data source, so the dialog edits
// the row that is being added.
void TF_Instrucao_Titulo::FormCreate(TObject*) {
    sql_base_ = Q_Titulo->SQL.Text();
    sql_pesquisa_ = sql_base_;
    F_Instrucao_Titulo_Detalhe = new TF_Instrucao_Titulo_Detalhe(this, DS_Pendente, Edit_Instrucao);
    contaCorrenteSelecionada = std::make_unique<TContaCorrente>();
    Q_Empresa->Open();
    // Selects the "<Todas>" row, so the list starts without a company filter. The query is opened
    // first, so that the row is there to be found.
    DBLookupComboBox_Empresa->SetKeyValue(Variant(0));
}

void TF_Instrucao_Titulo::FormShow(TObject*) {
    Panel_ContaCorrente->SetVisible(false);
    // Key lists of an earlier showing would otherwise still filter the new one: 0 the titles
    // found, 5 those instructed, 6 those pending.
    for (int lista : {0, 5, 6}) LimpaClausulaIn(lista);
    // In returns mode the caption keeps what was put there before the show, and the title list
    // below is not rebuilt either.
    if (!devolucao) Label_Instrucao->SetCaption(kNenhum);
    Label_Especie->SetCaption(kNenhum);
    if (!devolucao) Montar_SQL_Titulo();
    ComboBox_Coluna->Items.Clear();
    for (const TColunaTitulo& c : kColunas) ComboBox_Coluna->Items.Add(c.nome);
    // Position 4 is "Favorecido", and operator 0 is "Contendo".
    ComboBox_Coluna->SetItemIndex(4);
    ComboBox_Operador->SetItemIndex(0);
    CDS_Pendente->EmptyDataSet();
    // These are the keys written in this showing. VerificaFechamento deletes by them, so keys from
    // an earlier showing must not remain.
    gravadas_.clear();
    b_remove->SetEnabled(false);
    b_confirmar->SetEnabled(false);
    // Read at each show, so that the proposals follow the current company.
    LeParametrosEmpresa();
    MostraMoraMulta(InstrucaoAlteraEspecie(), StrToFloatDef(Trim(Edit_Especie->Text()), 0));
}

// Loads the company's instruction codes for InstrucaoProposta. The record is reset first, so a
// company without a parameter row keeps no codes of another one.
void TF_Instrucao_Titulo::LeParametrosEmpresa() {
    codigos_ = TCodigosDevolucao();
    auto q = Abre("SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,\r\n"
                  "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,\r\n"
                  "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\r\n"
                  "  FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                  {{"EMPRESA", RetornaEmpresaAtual()}});
    if (q->IsEmpty()) return;
    auto le = [&](const char* c) { return q->FieldByName(c)->AsVariant(); };
    codigos_.CODIGO_INSTRUCAO_PARCIAL = le("CODIGO_INSTRUCAO_PARCIAL");
    codigos_.CODIGO_INSTRUCAO_INTEGRAL = le("CODIGO_INSTRUCAO_INTEGRAL");
    codigos_.INSTRUCAO_PARCIAL_DEPOSITO = le("INSTRUCAO_PARCIAL_DEPOSITO");
    codigos_.INSTRUCAO_INTEGRAL_DEPOSITO = le("INSTRUCAO_INTEGRAL_DEPOSITO");
    codigos_.CLASSIFICACAO_SEM_ENVIO = le("CLASSIFICACAO_SEM_ENVIO");
    codigos_.CLASSIFICACAO_COM_ENVIO = le("CLASSIFICACAO_COM_ENVIO");
    codigos_.DEVOLUCAO_OUTRA_VENDA_C_ENVIO = le("DEVOLUCAO_OUTRA_VENDA_C_ENVIO");
    codigos_.DEVOLUCAO_OUTRA_VENDA_S_ENVIO = le("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
}

// ---- instruction and species ----

void TF_Instrucao_Titulo::b_instrucaoClick(TObject*) {
    // The company may set the highest instruction code offered in the search. With 50, codes up to
    // 50 appear; a null or blank parameter adds no condition. The limit applies to this search
    // window and is not tested in VerificaInstrucao.
    const Variant limite = RetornaValorCampo("VORNA_FIN.PARAMETROS", "CODIGO_INSTRUCAO_COBRANCA", "CODIGO_EMPRESA", "",
                                             RetornaEmpresaAtual());
    std::string sql =
        "SELECT UPPER(I.DESCRICAO) \"Descrição\", I.CODIGO_INSTRUCAO_COBRANCA \"Código\"\r\n"
        "  FROM VORNA_FIN.INSTRUCAO_COBRANCA I\r\n"
        " WHERE VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) = 1\r\n";
    TValoresParametros parametros;
    if (!limite.IsNull() && !Trim(limite.AsString()).empty()) {
        sql += "   AND I.CODIGO_INSTRUCAO_COBRANCA <= :LIMITE\r\n";
        parametros.push_back({"LIMITE", Variant(Numero(limite))});
    }
    sql += " ORDER BY 1";
    // The second column, the code, is what the search returns, while the user looks through the
    // descriptions.
    const Variant escolha = PesquisaGlobal2().Open(sql, 2, 1, 1, pgWordSearch, parametros);
    if (escolha.IsNull()) return;
    Edit_Instrucao->SetText(escolha.AsString());
    // Called directly, so that a code picked in the window goes through the same checks as a typed
    // one.
    Edit_InstrucaoExit(Edit_Instrucao);
}

namespace {

// The catalogue row of an instruction code with the user's permission; empty when unknown.
std::unique_ptr<TQuery> LeInstrucao(const std::string& codigo) {
    // Text that is no number is looked up as -1, so it ends in the same empty result as an unknown
    // code. The permission is read along with the row, which spares VerificaInstrucao a query of
    // its own.
    return Abre("SELECT CAMPO_MODIFICACAO, DESCRICAO, GERA_REMESSA, TIPO_COMPLEMENTO, COMPLEMENTO,\r\n"
                "       VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO\r\n"
                "  FROM VORNA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO",
                {{"CODIGO", Variant(StrToFloatDef(codigo, -1))}});
}

std::string MensagemPermissao(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + RetornaUsuarioBanco() +
           "\", não tem permissão na instrução de cobrança: \"" + descricao + "\".  Por favor, verifique";
}

// Refuses (message, silent abort) an unknown code or one the user may not give.
void VerificaInstrucao(TQuery& q, TEdit* campo) {
    // Abort leaves by an exception, so nothing after this call runs in the caller. b_adicionaClick
    // counts on it: the check comes before the pending row is begun.
    if (q.IsEmpty()) {
        MessageDlg("Instrução cobrança inválida !", mtError, {mbOK});
        if (campo->CanFocus()) campo->SetFocus();
        Abort();
    }
    // A null permission counts as 0 and is refused.
    if (Numero(q.FieldByName("PERMISSAO_USUARIO")) == 0) {
        MessageDlg(MensagemPermissao(q.FieldByName("DESCRICAO")->AsString()), mtInformation, {mbOK});
        Abort();
    }
}

}  // namespace

// Checks the typed instruction and opens or closes the species entry to suit. The caption is reset
// first, so a refused code does not keep the description of the one before. An empty code ends
// without a message and leaves the species fields as they are.
void TF_Instrucao_Titulo::Edit_InstrucaoExit(TObject*) {
    Label_Instrucao->SetCaption(kNenhum);
    const std::string codigo = Trim(Edit_Instrucao->Text());
    if (codigo.empty()) return;
    auto q = LeInstrucao(codigo);
    VerificaInstrucao(*q, Edit_Instrucao);
    Label_Instrucao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    // Any value other than "I" means that the instruction does not change the species. Species and
    // account are then emptied and their panel hidden, so values from an earlier instruction
    // cannot get into the pending rows.
    if (q->FieldByName("CAMPO_MODIFICACAO")->AsString() != "I") {
        Edit_Especie->SetEnabled(false);
        b_especie->SetEnabled(false);
        LimpaEspecie();
        LimpaConta();
        Panel_ContaCorrente->SetVisible(false);
        if (ComboBox_Coluna->Enabled() && ComboBox_Coluna->CanFocus()) ComboBox_Coluna->SetFocus();
    } else {
        Edit_Especie->SetEnabled(true);
        b_especie->SetEnabled(true);
        if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    }
    MostraMoraMulta(InstrucaoAlteraEspecie(), StrToFloatDef(Trim(Edit_Especie->Text()), 0));
}

// Reads the answer from the database by the code now in the edit, so it follows the text even when
// the edit's exit has not run. An empty, non-numeric or non-positive code gives false without a
// query.
bool TF_Instrucao_Titulo::InstrucaoAlteraEspecie() {
    const double codigo = StrToFloatDef(Trim(Edit_Instrucao->Text()), 0);
    if (codigo <= 0) return false;
    const Variant campo = RetornaValorCampo("VORNA_FIN.INSTRUCAO_COBRANCA", "CAMPO_MODIFICACAO", "CODIGO_INSTRUCAO_COBRANCA",
                                            "", Variant(codigo));
    return Texto(campo) == "I";
}

// Shows the interest and fine of the chosen species, and only for an instruction that changes the
// species. Otherwise the panel is hidden and both edits emptied. A species that is not found shows
// 0.00 in both.
void TF_Instrucao_Titulo::MostraMoraMulta(bool alteraEspecie, double especie) {
    if (!alteraEspecie || especie <= 0) {
        Panel_MoraMulta->SetVisible(false);
        Edit_Mora->Clear();
        Edit_Multa->Clear();
        return;
    }
    Panel_MoraMulta->SetVisible(true);
    auto q = Abre("SELECT PERCENTUAL_MORA_DIARIA, MULTA FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID",
                  {{"ID", Variant(especie)}});
    const bool existe = !q->IsEmpty();
    Edit_Mora->SetText(FormatFloat(",0.00", existe ? Numero(q->FieldByName("PERCENTUAL_MORA_DIARIA")) : 0));
    Edit_Multa->SetText(FormatFloat(",0.00", existe ? Numero(q->FieldByName("MULTA")) : 0));
}

void TF_Instrucao_Titulo::b_especieClick(TObject*) {
    const Variant escolha = PesquisaGlobal2().Open(
        "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM VORNA_FIN.ESPECIE_COBRANCA ORDER BY 1", 1, 2, 1,
        pgWordSearch);
    if (escolha.IsNull()) return;
    Edit_Especie->SetText(escolha.AsString());
    Edit_EspecieExit(Edit_Especie);
}

// Takes over the typed species: shows its mora and multa, opens the account panel for collection
// type "CO" and, in returns mode, proposes the instruction. An empty entry brings a message and
// changes nothing else.
void TF_Instrucao_Titulo::Edit_EspecieExit(TObject*) {
    const std::string especie = Trim(Edit_Especie->Text());
    if (especie.empty()) {
        Aviso("É necessário selecionar uma Espécie Cobrança!");
        return;
    }
    const double id = StrToFloatDef(especie, -1);
    MostraMoraMulta(InstrucaoAlteraEspecie(), id);
    // Hidden first and shown again only for type "CO", so an unknown species or another type
    // leaves no account entry open.
    Panel_ContaCorrente->SetVisible(false);
    auto q = Abre("SELECT DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID",
                  {{"ID", Variant(id)}});
    Label_Especie->SetCaption(q->IsEmpty() ? "" : q->FieldByName("DESCRICAO")->AsString());
    if (!q->IsEmpty() && q->FieldByName("TIPO")->AsString() == "CO") Panel_ContaCorrente->SetVisible(true);
    if (!devolucao || q->IsEmpty()) return;
    bool vazio = false;
    // The species decides between the two columns of a case: COBRANCA_ELETRONICA equal to 1 takes
    // the code for electronic collection.
    const Variant codigo =
        InstrucaoProposta(DadosDevolucao(), codigos_, Numero(q->FieldByName("COBRANCA_ELETRONICA")) == 1, &vazio);
    // A case without a company code empties the instruction so that the user has to choose one.
    // When no case applies, neither branch runs and the entered instruction stays.
    if (vazio) {
        Edit_Instrucao->Clear();
        Label_Instrucao->SetCaption("");
    } else if (!codigo.IsNull()) {
        Edit_Instrucao->SetText(FloatToStr(Numero(codigo)));
        Label_Instrucao->SetCaption(Texto(RetornaValorCampo("VORNA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                                                            "CODIGO_INSTRUCAO_COBRANCA", "", Variant(Numero(codigo)))));
    }
}

void TF_Instrucao_Titulo::LimpaEspecie() {
    Edit_Especie->Clear();
    Label_Especie->SetCaption("");
}

// The account object is reset with the edits; otherwise PreencheLinha could still store the key of
// the account chosen before.
void TF_Instrucao_Titulo::LimpaConta() {
    Edit_Local->Clear();
    Label_Local->SetCaption("");
    Edit_ContaCorrente->Clear();
    for (TLabel* l : {Label_Conta, Label_Banco, Label_Agencia}) l->SetCaption("");
    contaCorrenteSelecionada->limpaDados();
}

// ---- local company and account ----

bool TF_Instrucao_Titulo::ValidaEmpresaLocal(bool pesquisa) {
    // Leaving the window without a choice keeps the text already in the edit, which is then
    // checked like a typed code.
    if (pesquisa && b_local->Enabled()) {
        const Variant escolha = PesquisaGlobal2().Open(
            "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM VORNA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA", 1,
            2, 1, pgWordSearch);
        if (!escolha.IsNull()) Edit_Local->SetText(escolha.AsString());
    }
    const std::string local = Trim(Edit_Local->Text());
    // An empty company is not an error here and gives no message; SelecionaContaCorrente asks for
    // it when an account is needed.
    if (local.empty()) return false;
    const Variant nome =
        RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Variant(StrToFloatDef(local, -1)));
    if (nome.IsNull()) {
        MessageDlgCaption(kAtencao, "Empresa Local não cadastrada!", mtWarning, {mbOK});
        Label_Local->SetCaption("");
        if (Edit_Local->CanFocus()) Edit_Local->SetFocus();
        return false;
    }
    Label_Local->SetCaption(nome.AsString());
    // The local company is one of the title list's filters, so the list is searched again as soon
    // as it is known.
    if (!devolucao) B_Pesquisa->Click();
    return true;
}

// The company counts only while the account panel is visible. Otherwise 0 is returned, which the
// DECODE in the title statements turns into no restriction.
double TF_Instrucao_Titulo::EmpresaLocalFiltro() const {
    if (!Panel_ContaCorrente->Visible()) return 0;
    return StrToFloatDef(Trim(Edit_Local->Text()), 0);
}

// Settles the account for a species change and loads it into contaCorrenteSelecionada. The checks
// follow the order in which the data depend on each other: the species gives the bank, and bank
// and local company then give the accounts allowed. It returns true only with an account loaded;
// b_adicionaClick stops on false.
bool TF_Instrucao_Titulo::SelecionaContaCorrente(bool pesquisa) {
    const std::string especie = Trim(Edit_Especie->Text());
    if (especie.empty()) {
        Aviso("Informe a Epécie de Cobrança!");
        if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
        return false;
    }
    auto e = Abre("SELECT CODIGO_BANCO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID",
                  {{"ID", Variant(StrToFloatDef(especie, -1))}});
    if (e->IsEmpty()) {
        Aviso("Espécie de Cobrança não cadastrada!");
        return false;
    }
    if (e->FieldByName("CODIGO_BANCO")->IsNull()) {
        Aviso("Banco não informado na Epécie de Cobrança!");
        return false;
    }
    const double banco = e->FieldByName("CODIGO_BANCO")->AsFloat();
    const std::string local = Trim(Edit_Local->Text());
    if (local.empty()) {
        MessageDlgCaption(kAtencao, "Informe a Empresa Local!", mtInformation, {mbOK});
        return false;
    }
    // A local company that is no number becomes -1, which leaves the account list to decide that
    // nothing fits.
    const TValoresParametros parametros = {{"BANCO", Variant(banco)}, {"LOCAL", Variant(StrToFloatDef(local, -1))}};
    double escolhida = 0;
    if (pesquisa && b_conta->Enabled()) {
        const Variant v = PesquisaGlobal2().Open(kContas, 7, 1, 1, pgWordSearch, parametros);
        escolhida = v.IsNull() ? 0 : Numero(v);
    }
    const std::string numero = Trim(Edit_ContaCorrente->Text());
    if (!pesquisa && numero.empty()) {
        Aviso("Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.");
        return false;
    }
    // Gathers the keys that fit, by the typed number or by the key picked in the search. Both ways
    // run over the same statement, so a typed number has to meet the same bank and company
    // conditions as a picked one.
    std::vector<double> chaves;
    {
        auto c = Abre(kContas, parametros);
        for (; !c->Eof(); c->Next()) {
            const double chave = Numero(c->FieldByName("Chave"));
            if (!pesquisa && Trim(c->FieldByName("Número")->AsString()) != numero) continue;
            if (escolhida != 0 && chave != escolhida) continue;
            chaves.push_back(chave);
        }
    }
    if (chaves.empty()) {
        for (TLabel* l : {Label_Conta, Label_Banco, Label_Agencia}) l->SetCaption("");
        Aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        if (Edit_ContaCorrente->CanFocus()) Edit_ContaCorrente->SetFocus();
        return false;
    }
    double chave = chaves.front();
    // One account number can exist in more than one agency. With 100 held in two agencies two keys
    // are found, and the user picks among the rows with that number.
    if (chaves.size() > 1) {
        TValoresParametros p = parametros;
        p.push_back({"NUMERO", Variant(numero)});
        const Variant v = PesquisaGlobal2().Open(
            std::string("SELECT * FROM (") + kContas + ") WHERE \"Número\" = :NUMERO", 7, 1, 1, pgWordSearch, p);
        // Closing the window without a choice gives key 0. No account is loaded for it, and the
        // method ends with false below.
        chave = v.IsNull() ? 0 : Numero(v);
    }
    contaCorrenteSelecionada->carregaDados(chave);
    const TContaCorrente& conta = *contaCorrenteSelecionada;
    if (conta.getSequencialContaCorrente() <= 0) return false;
    Label_Conta->SetCaption(conta.getDescricaoConta());
    Label_Banco->SetCaption(FloatToStr(conta.getCodigoBanco()) + " - " + conta.getNomeBanco());
    Label_Agencia->SetCaption(conta.getCodigoAgencia() + " - " + conta.getNomeAgencia());
    Edit_ContaCorrente->SetText(FloatToStr(conta.getNumeroConta()));
    return true;
}

// ---- the title list ----

std::string TF_Instrucao_Titulo::SqlInicial() const {
    // The period comes before the closed folders; the click handlers of the two check boxes keep
    // both from being set. The text returned still has open binds, which Vincula fills before
    // opening.
    if (CheckBox_Periodo->Checked())
        return sql_base_ + (RadioEmissao->Checked() ? kPeriodoEmissao : kPeriodoVencimento);
    if (CheckBox_PastasFechadas->Checked())
        return std::string(kTituloPastasFechadas) + (CheckBox_EspecieTitulo->Checked() ? kEspecieTitulo : "");
    return sql_base_;
}

// Builds the outer WHERE for the chosen column and operator, for example "Favorecido" LIKE '%' ||
// :VALOR_FILTRO || '%'. The typed value stays a bind and never enters the text. The column can be
// typed freely, so an unknown name is refused with a message and Abort before it reaches the SQL.
std::string TF_Instrucao_Titulo::CondicaoFiltro() const {
    const std::string coluna = ComboBox_Coluna->Text();
    if (!ColunaTitulo(coluna)) {
        MessageDlg("Coluna inválida para o filtro: \"" + coluna + "\"", mtError, {mbOK});
        Abort();
    }
    // Starts from "Contendo", so an operator text that matches nothing still gives a valid
    // condition.
    const TOperador* op = &kOperadores[0];
    for (const TOperador& o : kOperadores)
        if (ComboBox_Operador->Text() == o.nome) op = &o;
    return std::string("\r\n") + kMarcadorWhere + "\r\nWHERE " + NomeColunaSQL(coluna) + op->antes + ":VALOR_FILTRO" +
           op->depois + "\r\n" + kMarcadorOrderBy;
}

// Gives the filter its value and does nothing for a statement without that bind. The radio buttons
// turn the text to upper or lower case first, since the comparison in the database is
// case-sensitive.
void TF_Instrucao_Titulo::VinculaFiltro(TQuery& q) const {
    TParam* p = q.Params().FindParam("VALOR_FILTRO");
    if (!p) return;
    std::string texto = Trim(Edit_Filtro->Text());
    if (RadioMaiusculas->Checked()) texto = UpperCase(texto);
    else if (RadioMinusculas->Checked()) texto = LowerCase(texto);
    const TColunaTitulo* c = ColunaTitulo(ComboBox_Coluna->Text());
    // Positions 3 and up are the comparison operators; those before are LIKE searches, which need
    // text.
    const bool comparacao = ComboBox_Operador->ItemIndex() >= 3;
    double n = 0;
    TDateTime d = 0;
    // For "Valor" ">=" "100" the number 100 is bound, so the database compares amounts and not
    // characters. A value that cannot be read as the column's type is bound as text.
    if (comparacao && c && c->tipo == TTipoColuna::Numero && TryStrToFloat(texto, n)) p->SetAsFloat(n);
    else if (comparacao && c && c->tipo == TTipoColuna::Data && TryStrToDate(texto, d)) p->SetAsDate(d);
    else p->SetAsString(texto);
}

// Fills whatever binds the current statement has. FindParam is used because the variants differ:
// the plain list has no period binds, and only the closed folder variant with a species has
// CODIGO_ESPECIE. Called after each change of the SQL text and before opening.
void TF_Instrucao_Titulo::Vincula(TQuery& q) const {
    TParams& ps = q.Params();
    if (TParam* p = ps.FindParam("EMPRESA")) p->SetAsFloat(Numero(DBLookupComboBox_Empresa->KeyValue()));
    if (TParam* p = ps.FindParam("CODIGO_EMPRESA_LOCAL")) p->SetAsFloat(EmpresaLocalFiltro());
    if (CheckBox_Periodo->Checked()) {
        if (TParam* p = ps.FindParam("data_inicial")) p->SetAsDate(DateEdit_Inicial->Date());
        if (TParam* p = ps.FindParam("data_final")) p->SetAsDate(DateEdit_Final->Date());
    }
    if (CheckBox_EspecieTitulo->Checked())
        if (TParam* p = ps.FindParam("CODIGO_ESPECIE")) p->SetAsString(Trim(Edit_EspecieTitulo->Text()));
    VinculaFiltro(q);
}

// Refills list 6 with the titles now pending and returns the condition that keeps them out of the
// search. The list must be filled before the statement that reads it is opened. With nothing
// pending it returns an empty text, so the statement gets no extra WHERE.
std::string TF_Instrucao_Titulo::ExclusaoPendentes() {
    LimpaClausulaIn(6);
    if (CDS_Pendente->IsEmpty()) return "";
    // The loop moves the cursor of the pending list, so the user's row is kept and restored, and
    // the controls do not follow the movement.
    TBookmark atual = CDS_Pendente->GetBookmark();
    CDS_Pendente->DisableControls();
    for (CDS_Pendente->First(); !CDS_Pendente->Eof(); CDS_Pendente->Next())
        InsereClausulaIn(6, Variant(static_cast<long long>(Numero(CDS_Pendente->FieldByName("SEQUENCIAL_TITULO_RECEBER")))));
    CDS_Pendente->GotoBookmark(atual);
    CDS_Pendente->EnableControls();
    return "\r\nWHERE \"Chave\" NOT IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 6)";
}

// The order is needed: the binds belong to the new text, so they can be filled only after it is
// set, and the query must be closed before its text changes.
void TF_Instrucao_Titulo::AbreTitulos(const std::string& sql) {
    Q_Titulo->Close();
    Q_Titulo->SQL.SetText(sql);
    Vincula(*Q_Titulo);
    Q_Titulo->Open();
}

void TF_Instrucao_Titulo::B_PesquisaClick(TObject*) {
    if (devolucao) return;
    // The wrapping is needed because the filter uses the quoted aliases, which SQL does not let a
    // WHERE use at the level that defines them. The text is kept, so adding or removing rows
    // repeats the same search.
    sql_pesquisa_ = "SELECT * FROM (" + SqlInicial() + ")" + CondicaoFiltro();
    Montar_SQL_Titulo();
}

// Shows the current search again without the pending titles. It is called after rows are added or
// removed, so a title leaves the list when it becomes pending and comes back when it is taken out.
// In returns mode the list is left as it is.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    const std::string exclusao = ExclusaoPendentes();
    AbreTitulos("SELECT * FROM ( " + sql_pesquisa_ + " ) " + exclusao);
}

// Searches as B_Pesquisa does, but notes the keys found in list 0, makes that list the current
// search and adds at once. This method does not clear list 0, so titles found by earlier clicks
// still belong to the list shown.
void TF_Instrucao_Titulo::SpeedButton2Click(TObject*) {
    LimpaClausulaIn(6);
    if (devolucao) return;
    const std::string base = "SELECT * FROM (" + SqlInicial() + ")";
    // Built before sql_pesquisa_ changes, so an invalid column aborts with the current search
    // intact.
    const std::string condicao = CondicaoFiltro();
    sql_pesquisa_ = base + " WHERE \"Chave\" IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)";
    bool achou = false;
    {
        const std::string exclusao = ExclusaoPendentes();
        // A query of its own collects the keys, so the grid's query keeps its rows until the list
        // is rebuilt below.
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT * FROM ( " + base + condicao + " ) " + exclusao);
        Vincula(q);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            InsereClausulaIn(0, Variant(static_cast<long long>(Numero(q.FieldByName("Chave")))));
            achou = true;
        }
    }
    Montar_SQL_Titulo();
    // Goes on as if the user had pressed the button, with the same checks and the same dialog. It
    // is skipped when the search found nothing.
    if (achou) b_adiciona->Click();
}

// Marks each row by walking through the whole result, which fetches it completely. The controls
// are detached for the walk, and the cursor ends on the first row.
void TF_Instrucao_Titulo::B_TodosClick(TObject*) {
    TQuery& q = *Q_Titulo;
    if (!q.Active()) return;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) DBGrid_Titulo->SelectedRows().SetCurrentRowSelected(true);
    q.First();
    q.EnableControls();
}

// The first sort wraps the statement once and adds the marker with its ORDER BY; later sorts cut
// the text at the marker and add a new order, so the nesting does not grow. The order lasts until
// Montar_SQL_Titulo builds the text again from sql_pesquisa_.
void TF_Instrucao_Titulo::OrdenaTitulos(TColumn* column) {
    if (!column || !column->Field()) return;
    TCursorGuard cursor;
    std::string sql = Q_Titulo->SQL.Text();
    const size_t corte = sql.find(kMarcadorOrdemT);
    if (corte != std::string::npos) sql.erase(corte);
    else sql = "SELECT * FROM (" + sql + ") X\r\n";
    sql += std::string(kMarcadorOrdemT) + "\r\nORDER BY " + NomeColunaSQL(column->Field()->FieldName());
    Q_Titulo->Close();
    Q_Titulo->SQL.SetText(sql);
    // Setting the text leaves the binds to be filled anew, so they are taken from the controls
    // again.
    Vincula(*Q_Titulo);
    Q_Titulo->Open();
}

// Shows the period fields while the box is set, starts both dates at today and clears the closed
// folder box, as the two searches exclude each other. Clearing the box only hides the fields.
void TF_Instrucao_Titulo::CheckBox_PeriodoClick(TObject*) {
    const bool on = CheckBox_Periodo->Checked();
    for (TControl* c : {static_cast<TControl*>(RadioVencimento), static_cast<TControl*>(RadioEmissao),
                        static_cast<TControl*>(DateEdit_Inicial), static_cast<TControl*>(DateEdit_Final)})
        c->SetVisible(on);
    if (!on) return;
    DateEdit_Inicial->SetDate(Date());
    DateEdit_Final->SetDate(Date());
    CheckBox_PastasFechadas->SetChecked(false);
}

// The counterpart of the period box: setting it clears the period. The species filter starts unset
// each time, so the list first covers all species that the statement admits.
void TF_Instrucao_Titulo::CheckBox_PastasFechadasClick(TObject*) {
    const bool on = CheckBox_PastasFechadas->Checked();
    for (TControl* c : {static_cast<TControl*>(CheckBox_EspecieTitulo), static_cast<TControl*>(Edit_EspecieTitulo),
                        static_cast<TControl*>(b_especie_titulo), static_cast<TControl*>(Label_EspecieTitulo)})
        c->SetVisible(on);
    if (!on) return;
    CheckBox_EspecieTitulo->SetChecked(false);
    CheckBox_Periodo->SetChecked(false);
}

void TF_Instrucao_Titulo::CheckBox_EspecieTituloClick(TObject*) {
    const bool on = CheckBox_EspecieTitulo->Checked();
    Edit_EspecieTitulo->SetEnabled(on);
    Edit_EspecieTitulo->Color = on ? clWindow : clBtnFace;
    b_especie_titulo->SetEnabled(on);
    if (on && Edit_EspecieTitulo->CanFocus()) Edit_EspecieTitulo->SetFocus();
}

// Returns the second column, the code, while the list is sorted by description. The exit handler
// is then called to show the description of the code picked.
void TF_Instrucao_Titulo::b_especie_tituloClick(TObject*) {
    PesquisaGlobal().Query->Close();
    PesquisaGlobal().Query->SQL.SetText(
        "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM VORNA_FIN.ESPECIE_TITULO ORDER BY 1");
    PesquisaGlobal().ResultField = 2;
    PesquisaGlobal().WordSearch = false;
    const Variant escolha = PesquisaGlobal().Open();
    if (escolha.IsNull()) return;
    Edit_EspecieTitulo->SetText(escolha.AsString());
    Edit_EspecieTituloExit(Edit_EspecieTitulo);
}

// A code without a species gives an empty caption and no message, and the text stays in the edit.
void TF_Instrucao_Titulo::Edit_EspecieTituloExit(TObject*) {
    const Variant d = RetornaValorCampo("VORNA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                        Variant(Trim(Edit_EspecieTitulo->Text())));
    Label_EspecieTitulo->SetCaption(Texto(d));
}

// ---- the pending list ----

void TF_Instrucao_Titulo::PreparaComplemento() {
    // Prepares the complement for the instruction, both in the dialog's edit and in the pending
    // row. It writes to the row, so it must be called after Append. The mask is cleared first,
    // since the one of the previous instruction would still apply.
    TDBEdit* c = F_Instrucao_Titulo_Detalhe->DBEdit_Complemento;
    c->EditMask.clear();
    auto q = LeInstrucao(Trim(Edit_Instrucao->Text()));
    // Only an instruction whose COMPLEMENTO is 1 takes an entry. Type "D" gets a date mask, and
    // type "V" is filled with a "." and locked.
    const bool leva = !q->IsEmpty() && Numero(q->FieldByName("COMPLEMENTO")) == 1;
    const std::string tipo = q->IsEmpty() ? "" : q->FieldByName("TIPO_COMPLEMENTO")->AsString();
    if (leva) {
        c->SetEnabled(true);
        HabilitaEdicaoControle(c, true);
        if (tipo == "D") c->EditMask = "99/99/0000";
        if (tipo == "V") {
            CDS_Pendente->FieldByName("COMPLEMENTO")->SetAsString(".");
            HabilitaEdicaoControle(c, false);
        }
    } else {
        // Without a complement the row still gets a "." and the edit is closed, so the column is
        // not left empty.
        CDS_Pendente->FieldByName("COMPLEMENTO")->SetAsString(".");
        HabilitaEdicaoControle(c, false);
        c->SetEnabled(false);
    }
    if (!devolucao) return;
    // In returns mode the amount worked out from the return replaces what was set above. It is
    // based on the row on which the title list now stands.
    TTituloInstrucao t;
    t.valor = Numero(Q_Titulo->FindField("Valor"));
    t.abatimento = Numero(Q_Titulo->FindField("ABATIMENTO"));
    t.valor_aberto = Numero(Q_Titulo->FindField("VALOR_ABERTO"));
    CDS_Pendente->FieldByName("COMPLEMENTO")->SetAsString(ComplementoDevolucao(DadosDevolucao(), t));
}

// Copies the current title and the form's entries into the pending row being edited. The caller
// has to place Q_Titulo on the title first. A null complemento or observacao leaves that field
// untouched, so a value from PreparaComplemento remains and the dialog can still change it.
void TF_Instrucao_Titulo::PreencheLinha(const Variant& data, const std::string* complemento, const std::string* observacao) {
    TDataSet& p = *CDS_Pendente;
    TDataSet& t = *Q_Titulo;
    p.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(Numero(t.FieldByName("Chave")));
    p.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsFloat(StrToFloatDef(Trim(Edit_Instrucao->Text()), 0));
    p.FieldByName("DATA")->SetAsVariant(data);
    p.FieldByName("DESCRICAO_INSTRUCAO")->SetAsString(Label_Instrucao->Caption());
    // The species is stored only while its edit is open, that is, for an instruction that changes
    // it. A null here tells ConfirmaLinha that interest and fine need no new calculation.
    if (Edit_Especie->Enabled() && !Trim(Edit_Especie->Text()).empty())
        p.FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(StrToFloatDef(Trim(Edit_Especie->Text()), 0));
    else
        p.FieldByName("ID_ESPECIE_COBRANCA")->Clear();
    p.FieldByName("NUMERO_TITULO")->SetAsVariant(t.FieldByName("Numero")->AsVariant());
    p.FieldByName("NUMERO_TITULO_BANCO")->SetAsVariant(t.FieldByName("NUMERO_TITULO_BANCO")->AsVariant());
    p.FieldByName("DATA_VENCIMENTO")->SetAsVariant(t.FieldByName("Vencimento")->AsVariant());
    p.FieldByName("VALOR")->SetAsFloat(Numero(t.FieldByName("Valor")));
    // Cut to the 40 characters that the field is defined with.
    p.FieldByName("FAVORECIDO")->SetAsString(Copy(t.FieldByName("Favorecido")->AsString(), 1, 40));
    // The account counts only while its panel is visible. A cleared field is later bound as 0,
    // which the insert stores as NULL.
    if (Panel_ContaCorrente->Visible())
        p.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(contaCorrenteSelecionada->getSequencialContaCorrente());
    else
        p.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Clear();
    if (complemento) p.FieldByName("COMPLEMENTO")->SetAsString(*complemento);
    if (observacao) p.FieldByName("OBSERVACAO")->SetAsString(*observacao);
}

// Moves the current title or the marked ones into the pending list. Account and instruction are
// checked before a row is begun, so a refusal leaves nothing to undo. A species change takes its
// complement from the species code and its note from "."; other instructions ask in the detail
// dialog.
void TF_Instrucao_Titulo::b_adicionaClick(TObject*) {
    if (Panel_ContaCorrente->Visible() && !SelecionaContaCorrente(false)) return;
    {
        auto q = LeInstrucao(Trim(Edit_Instrucao->Text()));
        VerificaInstrucao(*q, Edit_Instrucao);
    }
    TDataSet& p = *CDS_Pendente;
    const bool alteraEspecie = InstrucaoAlteraEspecie();
    // Every row is dated with the server's day, the date the dialog shows.
    const Variant hoje = Variant::FromDate(HojeServidor());
    const std::string especie = Trim(Edit_Especie->Text());
    const std::string ponto = ".";
    p.Append();
    PreparaComplemento();
    // No mark or a single one both mean the row on which the cursor stands.
    if (DBGrid_Titulo->SelectedRows().Count() < 2) {
        // Null pointers leave complement and note to the dialog, which opens on this same row. For
        // a species change both are given here and the dialog is not shown.
        PreencheLinha(hoje, alteraEspecie ? &especie : nullptr, alteraEspecie ? &ponto : nullptr);
        if (!alteraEspecie && F_Instrucao_Titulo_Detalhe->ShowModal() != mrOk) {
            p.Cancel();
            return;
        }
        p.Post();
        // Added only after the row is posted, so a cancelled dialog does not change the total.
        valor_total += Numero(p.FieldByName("VALOR"));
    } else {
        // With several titles the dialog opens once, on a row that serves only for entry, and its
        // complement and note then go to each marked title.
        std::string complemento = especie, observacao = ponto;
        if (!alteraEspecie) {
            p.FieldByName("DATA")->SetAsVariant(hoje);
            if (F_Instrucao_Titulo_Detalhe->ShowModal() != mrOk) {
                p.Cancel();
                return;
            }
            // Brings text still standing in the dialog's controls into the fields, so that the
            // next two lines read what the user entered.
            p.UpdateRecord();
            complemento = p.FieldByName("COMPLEMENTO")->AsString();
            observacao = p.FieldByName("OBSERVACAO")->AsString();
        }
        TBookmarkList& marcados = DBGrid_Titulo->SelectedRows();
        // The marks are copied before the cursor moves, so the loop works on a fixed list whatever
        // the moves do to the grid's selection.
        std::vector<TBookmark> linhas;
        for (int i = 0; i < marcados.Count(); ++i) linhas.push_back(marcados.Items(i));
        for (TBookmark b : linhas) {
            Q_Titulo->GotoBookmark(b);
            PreencheLinha(hoje, &complemento, &observacao);
            p.Post();
            valor_total += Numero(p.FieldByName("VALOR"));
            // Each post is followed by a new row for the next title, so one row is left over at
            // the end: three titles take four appends and three posts, and the last row is
            // cancelled below.
            p.Append();
            PreparaComplemento();
        }
        p.Cancel();
    }
    if (!devolucao) Montar_SQL_Titulo();
    ExibeTotal();
    HabilitaBotoes();
}

void TF_Instrucao_Titulo::ExibeTotal() { Label_Total->SetCaption(FormatFloat("0.00", valor_total)); }

// Removing and confirming need at least one pending row; the state is read from the list itself,
// so it suits both adding and removing.
void TF_Instrucao_Titulo::HabilitaBotoes() {
    const bool linhas = !CDS_Pendente->IsEmpty();
    b_remove->SetEnabled(linhas);
    Remove1->Enabled = linhas;
    b_confirmar->SetEnabled(linhas);
}

void TF_Instrucao_Titulo::b_removeClick(TObject*) {
    TDataSet& p = *CDS_Pendente;
    if (!p.IsEmpty()) {
        // Taken off before the delete, because afterwards the fields show another row or none.
        valor_total -= Numero(p.FieldByName("VALOR"));
        // Only the chosen row goes, in both modes.
        p.Delete();
    }
    // Searches again, so that the removed title is offered once more if it still fits the search.
    if (!devolucao) Montar_SQL_Titulo();
    ExibeTotal();
    HabilitaBotoes();
}

// ---- confirming ----

// The statements of one confirmation, prepared once for all its rows, and what it reads once:
// the fine and interest methods and each new species.
struct TF_Instrucao_Titulo::TGravacao {
    struct TEspecie {
        // Also kept for a species that was not found, so the missing row is not looked up again
        // for the next title.
        bool existe = false;
        std::string tipo;
        double banco = 0, percentual = 0, multa = 0;
    };
    std::unique_ptr<TQuery> chave = Prepara(std::string("SELECT ") + kSequencia + ".NEXTVAL SEQUENCIAL FROM DUAL");
    std::unique_ptr<TQuery> insere = Prepara(kInsereInstrucao);
    std::unique_ptr<TQuery> relaciona = Prepara(kRelacionaInstrucao);
    std::unique_ptr<TQuery> titulo = Prepara(
        "SELECT ORIGEM, CODIGO_BANCO, VALOR FROM VORNA_FIN.V_TITULO_RECEBER\r\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND DATA_BAIXA IS NULL");
    std::unique_ptr<TQuery> atualiza = Prepara(
        "UPDATE VORNA_FIN.TITULO_RECEBER SET MULTA = :MULTA, MORA_DIARIA = :MORA WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
    // A map keeps its elements in place when others are added, so the references that Especie
    // hands out stay valid through the confirmation.
    std::map<double, TEspecie> especies;
    bool metodosLidos = false;
    std::string mora, multa;

    // Sets up the statement without running it; the callers fill its binds for each row.
    static std::unique_ptr<TQuery> Prepara(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        return q;
    }
    // Reads a species at its first use and answers later rows from the map: 200 titles moved to
    // one species need one query.
    const TEspecie& Especie(double id) {
        auto it = especies.find(id);
        if (it != especies.end()) return it->second;
        TEspecie e;
        auto q = Abre("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
                      " WHERE ID_ESPECIE_COBRANCA = :ID",
                      {{"ID", Variant(id)}});
        if (!q->IsEmpty()) {
            e.existe = true;
            e.tipo = q->FieldByName("TIPO")->AsString();
            e.banco = Numero(q->FieldByName("CODIGO_BANCO"));
            e.percentual = Numero(q->FieldByName("PERCENTUAL_MORA_DIARIA"));
            e.multa = Numero(q->FieldByName("MULTA"));
        }
        return especies.emplace(id, e).first->second;
    }
    // The next key, as ProximoSequencial gives it, from a statement kept for every row.
    double ProximaChave() {
        try {
            // Closed and opened again for each row, because a new execution is what draws the next
            // value.
            chave->Close();
            chave->Open();
            return chave->Fields().Fields(0)->AsFloat();
        } catch (const std::exception& e) {
            Exception error(std::string("Sequence ") + kSequencia + " não existe!");
            // The message names the sequence, while the database's own text is kept as the detail.
            error.SetDetail(e.what());
            throw error;
        }
    }
    // Read when the first row needs it, and then once for the confirmation. A setting that cannot
    // be read gives an empty method, which RecalculaMoraMulta handles like any name other than
    // METODO_C.
    void LeMetodos() {
        if (metodosLidos) return;
        auto metodo = [](const char* coluna) {
            try {
                return UpperCase(Texto(RetornaConfiguracao(coluna)));
            } catch (const Exception&) {
                return std::string();
            }
        };
        mora = metodo("CALCULO_MORA");
        multa = metodo("CALCULO_MULTA");
        metodosLidos = true;
    }
};

// Writes one pending row. The key is drawn first, because the insert, the link to the return and
// gravadas_ all need the same value. Returns mode links the instruction and ends there; otherwise
// a row with a species goes on to the calculation of interest and fine.
void TF_Instrucao_Titulo::ConfirmaLinha(TGravacao& g, TDataSet& p) {
    const double chave = g.ProximaChave();
    const double titulo = Numero(p.FieldByName("SEQUENCIAL_TITULO_RECEBER"));
    TQuery& i = *g.insere;
    i.ParamByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetAsFloat(chave);
    i.ParamByName("CODIGO_INSTRUCAO_COBRANCA").SetAsVariant(p.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsVariant());
    i.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);
    i.ParamByName("DATA").SetAsVariant(p.FieldByName("DATA")->AsVariant());
    i.ParamByName("COMPLEMENTO").SetAsVariant(p.FieldByName("COMPLEMENTO")->AsVariant());
    i.ParamByName("OBSERVACAO").SetAsVariant(p.FieldByName("OBSERVACAO")->AsVariant());
    // A row without an account binds 0, which the statement turns into NULL.
    i.ParamByName("SEQ_CONTA_CORRENTE").SetAsFloat(Numero(p.FieldByName("SEQUENCIAL_CONTA_CORRENTE")));
    i.ExecSQL();
    if (devolucao) {
        // Noted after the insert has run, so that VerificaFechamento can later delete exactly the
        // instructions written here.
        gravadas_.push_back(chave);
        const ContextoDevolucao* c = Contexto();
        g.relaciona->ParamByName("id_devolucao_pedido").SetAsFloat(c ? c->id_devolucao_pedido : 0.0);
        g.relaciona->ParamByName("sequencial_instrucao_receber").SetAsFloat(chave);
        g.relaciona->ExecSQL();
        // List 5 takes the instructed titles out of the order's list when b_confirmarClick reopens
        // it.
        InsereClausulaIn(5, Variant(static_cast<long long>(titulo)));
        return;
    }
    if (!p.FieldByName("ID_ESPECIE_COBRANCA")->IsNull())
        RecalculaMoraMulta(g, titulo, p.FieldByName("ID_ESPECIE_COBRANCA")->AsFloat());
}

// Sets the title's fine and daily interest by its new species. It leaves the title alone when the
// species is unknown, the title is already settled, its origin is not "D", the species is not of
// type "CO", or the bank stays the same.
void TF_Instrucao_Titulo::RecalculaMoraMulta(TGravacao& g, double titulo, double especie) {
    const TGravacao::TEspecie& e = g.Especie(especie);
    TQuery& t = *g.titulo;
    // The statement is shared by all rows, so the previous title's result has to be closed before
    // the next key is bound.
    t.Close();
    t.ParamByName("CHAVE").SetAsFloat(titulo);
    t.Open();
    if (!e.existe || t.IsEmpty()) return;
    if (t.FieldByName("ORIGEM")->AsString() != "D" || e.tipo != "CO") return;
    if (Numero(t.FieldByName("CODIGO_BANCO")) == e.banco) return;
    g.LeMetodos();
    const double valor = Numero(t.FieldByName("VALOR"));
    // METODO_C takes the species' figure as it is; otherwise it is a percentage of the title. With
    // a value of 1000 and a figure of 0.2 the daily interest is 0.2 or 2.
    const double mora = g.mora == "METODO_C" ? e.percentual : valor * e.percentual / 100;
    // Here METODO_C has the opposite sense: it makes the figure a percentage. With a value of 1000
    // and a figure of 2 the fine is 20 under METODO_C and 2 otherwise.
    const double fine = g.multa == "METODO_C" ? valor * e.multa / 100 : e.multa;
    TQuery& u = *g.atualiza;
    u.ParamByName("MULTA").SetAsFloat(fine);
    u.ParamByName("MORA").SetAsFloat(mora);
    u.ParamByName("CHAVE").SetAsFloat(titulo);
    u.ExecSQL();
}

// Writes all pending rows or, outside returns mode, none: an error in one row rolls back those
// before it and goes on to the caller, and the pending list is still there because it is emptied
// only after the commit. In returns mode the method neither starts, commits nor rolls back a
// transaction.
void TF_Instrucao_Titulo::b_confirmarClick(TObject*) {
    TDataSet& p = *CDS_Pendente;
    TDatabase& db = Q_Titulo->Database();
    if (!devolucao && !db.InTransaction()) db.StartTransaction();
    // The dialog's controls follow the pending list: they need not see every row go by.
    struct Controles {
        TDataSet& d;
        // The destructor switches the controls on again on each way out, also when a row raises an
        // error.
        ~Controles() { d.EnableControls(); }
    } controles{p};
    p.DisableControls();
    try {
        // One object serves the whole loop, so the statements, the species and the methods are
        // shared by all rows.
        TGravacao gravacao;
        for (p.First(); !p.Eof(); p.Next()) ConfirmaLinha(gravacao, p);
        if (!devolucao) db.Commit();
    } catch (...) {
        // Asked again, because the failure may have ended the transaction already.
        if (!devolucao && db.InTransaction()) db.Rollback();
        throw;
    }
    // Runs after the commit, since it empties the pending list that the loop reads.
    Atualiza_Dados();
    b_confirmar->SetEnabled(false);
    b_remove->SetEnabled(false);
    Remove1->Enabled = false;
    if (!devolucao) {
        if (Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
    } else {
        // The titles instructed in this showing leave the order's list.
        static constexpr const char* kSemInstruidos =
            "\r\n   AND T.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 5)";
        std::string sql = Q_Titulo->SQL.Text();
        // Added once: a second confirmation finds the condition already in the text, and the
        // reopening alone picks up the titles newly put in list 5. The condition needs the alias T
        // in the title statement.
        if (sql.find(kSemInstruidos) == std::string::npos) sql += kSemInstruidos;
        Q_Titulo->Close();
        Q_Titulo->SQL.SetText(sql);
        Q_Titulo->Open();
    }
    MessageDlg("Operação confirmada !", mtInformation, {mbOK});
}

// Brings the entry fields back to their start after a confirmation. Returns mode keeps the
// instruction code, so the next title of the order can be given the same one.
void TF_Instrucao_Titulo::Atualiza_Dados() {
    CDS_Pendente->EmptyDataSet();
    if (!devolucao) Edit_Instrucao->Clear();
    LimpaEspecie();
    LimpaConta();
    Edit_Mora->Clear();
    Edit_Multa->Clear();
    Panel_ContaCorrente->SetVisible(false);
}

// ---- returns mode ----

const ContextoDevolucao* TF_Instrucao_Titulo::Contexto() const {
    // The return screen is looked up among the open forms, by name and then by type, and null
    // means that it is not open. The pointer refers to a member of that screen, so callers fetch
    // it anew and do not keep it.
    for (TCustomForm* f : Screen.Forms())
        if (f->Name() == "F_DevolucaoMercadoria")
            if (auto* tela = dynamic_cast<TF_DevolucaoMercadoria*>(f)) return &tela->contexto;
    return nullptr;
}

// Takes a fresh copy of the return's figures at each call, so changes in the return screen are
// seen the next time. Without that screen the default record is returned.
TDadosDevolucao TF_Instrucao_Titulo::DadosDevolucao() const {
    TDadosDevolucao d;
    const ContextoDevolucao* c = Contexto();
    if (!c) return d;
    d.tipo_operacao = c->tipo_operacao;
    d.parcial_integral = c->parcial_integral;
    d.quebra_peso = c->quebra_peso;
    d.pedido_agrupado = c->pedido_agrupado;
    auto total = [](TDataSet* ds, const char* campo) {
        // A dataset that is absent, closed or empty counts as 0, and so does a missing column.
        if (!ds || !ds->Active() || ds->IsEmpty()) return 0.0;
        return Numero(ds->FindField(campo));
    };
    d.total_desconto = total(c->itens_devolucao, "TOTAL_DESCONTO");
    d.total_desconto_2 = total(c->itens_devolucao, "TOTAL_DESCONTO_2");
    d.total_valor_icms_st = total(c->itens_devolucao, "TOTAL_VALOR_ICMS_ST");
    d.total_geral = total(c->itens_devolucao, "TOTAL_GERAL");
    d.desconto_sobrepreco = total(c->itens_devolucao, "DESCONTO_SOBREPRECO");
    TDataSet* comissao = c->comissao_representante;
    if (comissao && comissao->Active() && !comissao->IsEmpty() && comissao->FindField("COMPOSICAO"))
        d.composicao = comissao->FieldByName("COMPOSICAO")->AsString();
    return d;
}

// Gives two decimals and, unlike a plain cut, adds a cent when the third decimal is 5 or more. For
// 12.345 the cents come to 34.5001, so 34 is kept, the next digit is 5 and the result is 12.35;
// 12.344 gives 12.34.
double TF_Instrucao_Titulo::Truncar(double valor) {
    const double inteiro = std::trunc(valor);
    // The small addition makes up for decimals that binary numbers hold slightly too low. In 1.005
    // the third digit would otherwise read as 4 and the result would be 1.00 instead of 1.01.
    const double a = (valor - inteiro) * 100 + 0.0001;
    const double centavos = std::trunc(a);
    const double terceiro = std::trunc((a - centavos) * 10);
    return inteiro + centavos / 100 + (terceiro >= 5 ? 0.01 : 0);
}

// Compares the instructions given for the order with the return's total and says whether the form
// may close. It applies only to an integral return of type 0 or 1 that is not grouped and whose
// composition is not "O"; other cases close without a question.
bool TF_Instrucao_Titulo::VerificaFechamento() {
    const ContextoDevolucao* c = Contexto();
    if (!c) return true;
    const TDadosDevolucao d = DadosDevolucao();
    if (d.pedido_agrupado != 0 || (d.tipo_operacao != 0 && d.tipo_operacao != 1) || d.parcial_integral != 1 ||
        d.composicao == "O")
        return true;
    TDataSet* pf = c->parametros_financeiro;
    const double integral = pf && pf->Active() && !pf->IsEmpty() ? Numero(pf->FindField("codigo_instrucao_integral")) : 0;
    // Sums the complements of all instructions with the integral code on the order's titles, also
    // those not written in this showing. TO_NUMBER has to be able to read them, and NVL makes the
    // sum 0 when there are none.
    auto q = Abre("SELECT NVL(SUM(TO_NUMBER(I.COMPLEMENTO)), 0) TOTAL FROM VORNA_FIN.INSTRUCAO_TITULO I\r\n"
                  " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :CODIGO\r\n"
                  "   AND I.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\r\n"
                  "                                         FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R\r\n"
                  "                                        WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO)",
                  {{"CODIGO", Variant(integral)}, {"PEDIDO", Variant(c->sequencial_pedido)}});
    const double soma = Numero(q->FieldByName("TOTAL"));
    // Compared in whole cents, so the tiny remainders of binary sums do not count as a difference:
    // 100.10 is compared as 10010.
    if (std::round(soma * 100) == std::round(d.total_desconto * 100)) return true;
    const std::string pergunta = "Valor da Instrução (R$ " + FormatFloat("###,###,##0.00", soma) +
                                 ") não confere com o Valor Total da Devolução (R$ " +
                                 FormatFloat("###,###,##0.00", d.total_desconto) + "). Deseja Continuar!";
    if (MessageDlg(pergunta, mtInformation, {mbYes, mbNo}) == mrYes) return true;
    // Only what this showing wrote goes: instructions given to the same titles elsewhere stay.
    for (double chave : gravadas_)
        Executa("DELETE FROM VORNA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE",
                {{"CHAVE", Variant(chave)}});
    // Forgotten once deleted, so a second attempt to close does not go through the same keys
    // again.
    gravadas_.clear();
    return false;
}

void TF_Instrucao_Titulo::FormClose(TObject*, TCloseAction& action) {
    // caNone keeps the form open, so after the deletion the user can give the instructions again.
    if (devolucao && !VerificaFechamento()) action = TCloseAction::caNone;
}

}  // namespace vorna
