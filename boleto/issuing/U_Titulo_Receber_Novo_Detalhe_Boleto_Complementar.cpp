/*
 * Creates a second, complementary receivable title from the one open in the detail screen, and
 * lets the user inspect it, print its boleto or delete it again. Opening the form fills the edits
 * from the source title and proposes a title number; leaving an edit checks it and resolves names
 * and the account key. Saving runs a database block and then reads the new title back through the
 * conversion tables, and that result switches the buttons between save and undo. Printing goes to
 * the service client, to the stored boleto or to the boleto dialog. The detail form and the list
 * row must stay available throughout.
 */
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "boleto/issuing/TituloReceberBoletoKit.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_PlugBoleto.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

// A title's number split at the company's instalment separator ("/" read as "-" first): the
// prefix before the first separator, the instalment up to the third one, the suffix after it.
constexpr const char* kNumeroTitulo =
    "SELECT /*PRG #6085*/\r\n"
    "       SUBSTR(X.NUMERO_TITULO, 1, X.INICIO_PARCELA - LENGTH(TO_CHAR(X.FIM_PARCELA))) PREFIXO,\r\n"
    "       CASE WHEN X.FIM_PARCELA > 0 THEN SUBSTR(X.NUMERO_TITULO, X.FIM_PARCELA + 2) END SUFIXO,\r\n"
    "       TO_NUMBER(NVL(NULLIF(VORNA.SO_NUMERO(\r\n"
    "         CASE WHEN X.FIM_PARCELA < X.INICIO_PARCELA THEN SUBSTR(TRIM(X.FORMATADO), X.INICIO_PARCELA)\r\n"
    "              ELSE SUBSTR(TRIM(X.FORMATADO), X.INICIO_PARCELA, X.FIM_PARCELA - X.INICIO_PARCELA + 1) END), ''),\r\n"
    "         '1')) PARCELA\r\n"
    "  FROM (SELECT Y.NUMERO_TITULO, Y.FORMATADO,\r\n"
    "               INSTR(Y.FORMATADO, Y.SEPARADOR) + 1 INICIO_PARCELA,\r\n"
    "               INSTR(Y.FORMATADO, Y.SEPARADOR, 1, 3) - 1 FIM_PARCELA\r\n"
    "          FROM (SELECT T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA SEPARADOR,\r\n"
    "                       REPLACE(REPLACE(T.NUMERO_TITULO, '/', '-'), '-', P.SEPARADOR_SUFIXO_PARCELA) FORMATADO\r\n"
    "                  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "                  LEFT JOIN VORNA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
    "                 WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial) Y) X";

// Compared with "=": a "%" or "_" in a number is a character of the number, not a pattern. A
// title without species belongs to every species' series: its number is taken all the same.
constexpr const char* kLocalizaTitulo =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    " WHERE T.NUMERO_TITULO = :NUMERO_TITULO\r\n"
    "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
    "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE\r\n"
    "   AND (T.SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO OR T.SEQUENCIAL_ESPECIE_TITULO IS NULL)";

// The titles generated from a source title: destinations of the conversions it is the origin of.
constexpr const char* kTituloReceberGerado =
    "SELECT t.*, cc.numero_conta,\r\n"
    "       eo.codigo_empresa || ' - ' || eo.razao_social razao_social_empresa_origem,\r\n"
    "       e.codigo_empresa || ' - ' || e.razao_social razao_social_empresa,\r\n"
    "       et.sequencial_especie_titulo || ' - ' || et.descricao descricao_especie_titulo,\r\n"
    "       c.codigo_cliente || ' - ' || c.razao_social razao_social_cliente,\r\n"
    "       CASE WHEN ce.codigo_cliente IS NOT NULL THEN ce.codigo_cliente || ' - ' || ce.razao_social END emitente,\r\n"
    "       CASE WHEN r.codigo_representante IS NOT NULL THEN r.codigo_representante || ' - ' || r.razao_social END\r\n"
    "         razao_social_representante,\r\n"
    "       em.codigo_empenho || ' - ' || em.descricao descricao_empenho,\r\n"
    "       CASE WHEN oc.codigo_objeto_custo IS NOT NULL THEN oc.codigo_objeto_custo || ' - ' || oc.descricao END\r\n"
    "         descricao_objeto_custo,\r\n"
    "       CASE WHEN ec.id_especie_cobranca IS NOT NULL THEN ec.id_especie_cobranca || ' - ' || ec.descricao END\r\n"
    "         descricao_especie_cobranca,\r\n"
    "       CASE WHEN b.codigo_banco IS NOT NULL THEN b.codigo_banco || ' - ' || b.nome END nome_banco,\r\n"
    "       CASE WHEN cc.sequencial_conta_corrente IS NOT NULL THEN cc.numero_conta || ' - ' || cc.nome END\r\n"
    "         nome_conta_corrente,\r\n"
    "       CASE WHEN bc.codigo_banco IS NOT NULL THEN bc.codigo_banco || ' - ' || bc.nome END nome_banco_correspondente,\r\n"
    "       CASE WHEN ccc.sequencial_conta_corrente IS NOT NULL THEN ccc.numero_conta || ' - ' || ccc.nome END\r\n"
    "         nome_conta_corres,\r\n"
    "       vorna_fin.pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber, SYSDATE) valor_atualizado,\r\n"
    "       CASE WHEN i.codigo_indice IS NOT NULL THEN i.codigo_indice || ' - ' || i.descricao END descricao_indice,\r\n"
    "       SUBSTR(t.observacao, 1, 250) desc_observacao\r\n"
    "  FROM vorna_fin.titulo_receber t\r\n"
    "  JOIN vorna_ger.empenho em ON em.codigo_empenho = t.codigo_empenho\r\n"
    "  JOIN vorna_fin.cliente c ON c.codigo_cliente = t.codigo_cliente\r\n"
    "  JOIN vorna_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo\r\n"
    "  JOIN vorna_fis.empresa e ON e.codigo_empresa = t.codigo_empresa\r\n"
    "  JOIN vorna_fis.empresa eo ON eo.codigo_empresa = t.codigo_empresa_local\r\n"
    "  LEFT JOIN vorna_fin.cliente ce ON ce.codigo_cliente = t.codigo_cliente_emitente\r\n"
    "  LEFT JOIN vorna_fin.representante r ON r.codigo_representante = t.codigo_representante\r\n"
    "  LEFT JOIN vorna_ger.objeto_custo oc ON oc.codigo_objeto_custo = t.codigo_objeto_custo\r\n"
    "  LEFT JOIN vorna_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca\r\n"
    "  LEFT JOIN vorna_fin.banco b ON b.codigo_banco = t.codigo_banco\r\n"
    "  LEFT JOIN vorna_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente\r\n"
    "  LEFT JOIN vorna_fin.banco bc ON bc.codigo_banco = t.banco_correspondente\r\n"
    "  LEFT JOIN vorna_fin.conta_corrente ccc ON ccc.sequencial_conta_corrente = t.seq_conta_correspondente\r\n"
    "  LEFT JOIN vorna_fin.indice i ON i.codigo_indice = t.codigo_indice\r\n"
    " WHERE t.sequencial_titulo_receber IN\r\n"
    "       (SELECT d.sequencial_titulo_destino\r\n"
    "          FROM vorna_fin.item_conversao_receber d\r\n"
    "          JOIN vorna_fin.item_conversao_receber o ON o.sequencial_conversao = d.sequencial_conversao\r\n"
    "         WHERE o.sequencial_titulo_origem = :sequencial_titulo_receber)";

// A row here means the generated title already has a boleto. That blocks the undo in Desfaz and
// makes b_imprimeClick reprint instead of opening the boleto dialog.
constexpr const char* kVerificaBoleto =
    "select t.*\r\n"
    "  from vorna_fin.titulo_receber_boleto t\r\n"
    " where t.sequencial_titulo_receber = :sequencial_titulo_receber";

// The join drops a title that has no account, so TipoParametrizacao sees an empty result for it
// and answers with an empty kind, which is neither "PM" nor "PA".
constexpr const char* kTipoParametrizacao =
    "SELECT CR.TIPO_REMESSA, CR.NOME, CR.NUMERO_CONTA\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE CR, VORNA_FIN.TITULO_RECEBER TR\r\n"
    " WHERE CR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "   AND TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";

// The block commits by itself, so a caller cannot roll the new title back after ExecSQL; Grava
// does its checks beforehand and the way back is Desfaz.
constexpr const char* kGeraTituloComplementar =
    " begin \r\n"
    "vorna_fin.pkg_titulo_receber.gera_titulo_complementar(p_sequencial_titulo_receber => :p_sequencial_titulo_receber,\r\n"
    "  p_numero_titulo => :p_numero_titulo, p_conta_contabil => :p_conta_contabil,\r\n"
    "  p_especie_cobranca => :p_especie_cobranca, p_banco => :p_banco, p_conta_corrente => :p_conta_corrente,\r\n"
    "  p_data_vencimento => :p_data_vencimento, p_origem_processo => :p_origem_processo,\r\n"
    "  p_tipo_valor => :p_tipo_valor);\r\n"
    "   commit; \r\n"
    " end; ";

constexpr const char* kExcluiTituloComplementar =
    " begin \r\n"
    "vorna_fin.pkg_titulo_receber.exclui_titulo_complementar(:p_sequencial_titulo_receber); \r\n"
    "   commit; \r\n"
    " end; ";

// The ledger accounts of the title's company (or of a company it is the head of) that have no
// account below them.
constexpr const char* kContaContabilFolha =
    "   AND (cc.codigo_empresa = :EMPRESA\r\n"
    "        OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM vorna_fis.filial f\r\n"
    "                                  WHERE f.codigo_empresa_filial = :EMPRESA))\r\n"
    "   AND vorna_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0\r\n";

// Shared tail of the account lookup. ContaDoBanco puts a column list in front and appends the
// company restriction, so the text has to end inside the WHERE clause. The account number is bound
// as text.
constexpr const char* kContaDoBanco =
    "  FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
    "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
    " WHERE A.CODIGO_BANCO = :BANCO\r\n"
    "   AND C.NUMERO_CONTA IN (:CONTA)\r\n";

constexpr const char* kBancoInvalido = "Banco inválido! Verifique!";
// The caption doubles as the form's state: B_GravarClick saves when the button shows this text and
// undoes otherwise. Change it through EstadoGravar, or the click and the other buttons no longer
// agree.
constexpr const char* kGravar = "&Gravar";
constexpr const char* kDesfazer = "&Desfazer";

using namespace receber_boleto;

// A statement of a handler's own, freed with it.
std::unique_ptr<TQuery> Comando(const std::string& sql) {
    // An empty statement is accepted for callers that set the text later, as those of ContaDoBanco
    // do.
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// The focus moves when the control can take it. The bank edit, for one, is disabled while the
// collection species dictates the bank.
void Foca(TControl* c) {
    if (c->CanFocus()) c->SetFocus();
}

// A refused input: the box, the focus back on the edit, a silent abort.
[[noreturn]] void Recusa(const std::string& texto, TControl* edit) {
    // The message comes before the focus change, and Abort leaves by exception, so nothing after a
    // call to Recusa runs and callers need no return. Without an edit the focus is left alone.
    Aviso(texto);
    if (edit) Foca(edit);
    Abort();
}

// Blank and zero are different here: a typed 0 is not empty. The account and species handlers need
// that difference, while Numero folds both cases into 0.
bool Vazio(const TcxCurrencyEdit* e) { return Trim(e->Text()).empty(); }
double Numero(const TcxCurrencyEdit* e) { return Vazio(e) ? 0 : e->Value(); }
// The edit's number as the text the account-number column holds.
std::string TextoNumero(const TcxCurrencyEdit* e) { return FormatFloat("0", Numero(e)); }

// A null column leaves the edit blank instead of showing 0, so Vazio can still tell that nothing
// was given.
void PoeNumero(TcxCurrencyEdit* e, const TField* f) {
    if (f->IsNull())
        e->Clear();
    else
        e->SetValue(f->AsFloat());
}

// A lookup that finds nothing becomes an empty caption here, and key 0 in Valor below, which this
// form uses for "no account".
std::string Texto(const Variant& v) { return v.IsNull() || v.IsEmpty() ? "" : v.AsString(); }
double Valor(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : v.AsDouble(); }

// The form takes its source data and settings from the open detail, so a clear exception replaces
// a null dereference when there is none.
TF_Titulo_Receber_Novo_Detalhe& Detalhe() {
    if (!F_Titulo_Receber_Novo_Detalhe) throw Exception("O detalhe do título a receber não está aberto");
    return *F_Titulo_Receber_Novo_Detalhe;
}

// Reads the list's row anew at every call and keeps no copy, so the source title is whatever row
// the list stands on at that moment.
double DaLista(const char* coluna) { return LinhaDaLista().FieldByName(coluna)->AsFloat(); }

// The accounts of `coluna`'s company and of its branches, when the detail restricts them.
std::string RestricaoEmpresa(const char* coluna) {
    // The returned text begins with AND and therefore has to follow an existing WHERE condition.
    // With the restriction off it is empty, and the statement then has no :EMPRESA from here.
    if (Detalhe().nUtilizaEmpresaLocal != 1) return "";
    return std::string("   AND (") + coluna + " = :EMPRESA OR " + coluna +
           " IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM VORNA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :EMPRESA))\r\n";
}

void LigaEmpresa(TQuery& q, double empresa) {
    // Several statements have :EMPRESA in one configuration and not in another, so the parameter
    // is searched for first and callers can bind unconditionally.
    if (TParam* p = q.Params().FindParam("EMPRESA")) p->SetAsFloat(empresa);
}

// A module-wide instance the handler creates, put back as it was when the handler ends.
template <class T>
class TInstancia {
public:
    // The previous pointer is captured in the initializer list, before the body overwrites the
    // global, so nested use restores the outer instance.
    TInstancia(T*& global, std::unique_ptr<T> form) : global_(global), anterior_(global), form_(std::move(form)) {
        global_ = form_.get();
    }
    ~TInstancia() {
        // The form dies first and the global is restored afterwards. A form destructor that clears
        // its own global, as the one in this unit does, would otherwise be able to act after the
        // earlier pointer was back.
        form_.reset();
        global_ = anterior_;
    }
    // A copy would restore the same global a second time, possibly after another instance had been
    // put there.
    TInstancia(const TInstancia&) = delete;
    TInstancia& operator=(const TInstancia&) = delete;
    T* operator->() const { return form_.get(); }

private:
    T*& global_;
    T* anterior_;
    std::unique_ptr<T> form_;
};

// An absent field and a non-numeric one both end as a null pointer in the cast, and the format is
// then skipped without an error.
void Formato(TDataSet& ds, const char* campo, const char* formato) {
    if (auto* f = dynamic_cast<TNumericField*>(ds.FindField(campo))) f->DisplayFormat = formato;
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(TComponent* owner)
    : TF_Consult_Form5(owner) {
    // The controls are created first, then the tab order, the event handlers and the queries,
    // because later steps dereference what earlier ones created.
    SetName("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar");
    SetCaption("Título a Receber Detalhe - Boleto Complementar");
    B_Localiza->SetVisible(false);
    B_Gravar = CriaBotao(this, ToolBar1, "B_Gravar", kGravar, "Gravar boleto complementar",
                         [this](TObject* s) { B_GravarClick(s); });
    B_Gravar->Width = 65;
    B_Gravar->Height = 26;
    b_detalhe->OnClick = [this](TObject* s) { b_detalheClick(s); };
    b_imprime->OnClick = [this](TObject* s) { b_imprimeClick(s); };

    // Running top of the current line, shared by the three helpers below. linha and numero place
    // controls at it and pesquisa moves it down by 26, so they must be called in that order. From
    // 48, the customer takes 48, the title 74, the ledger account 100, the species 126 and the
    // bank 152.
    int topo = 48;
    auto linha = [&](TLabel*& rotulo, const char* nome, const char* caption) {
        rotulo = CriaControle<TLabel>(this, nome, this, caption);
        rotulo->Left = 8;
        rotulo->Top = topo + 3;
    };
    auto numero = [&](const char* nome, const char* formato) {
        auto* e = CriaControle<TcxCurrencyEdit>(this, nome, this);
        e->DisplayFormat = formato;
        e->Left = 110;
        e->Top = topo;
        e->Width = 90;
        e->TabStop = true;
        return e;
    };
    // Ends a line: besides creating the search button and the description label through the
    // reference parameters, it advances topo. Lines without a search button add the 26 themselves.
    auto pesquisa = [&](const char* botao, const char* descricao, TSpeedButton*& b, TLabel*& d) {
        b = CriaControle<TSpeedButton>(this, botao, this);
        b->Left = 202;
        b->Top = topo;
        d = CriaControle<TLabel>(this, descricao, this);
        d->Left = 228;
        d->Top = topo + 3;
        topo += 26;
    };
    linha(lblCliente, "lblCliente", "Cliente");
    txtCliente = CriaControle<TLabel>(this, "txtCliente", this);
    txtCliente->Left = 110;
    txtCliente->Top = topo + 3;
    topo += 26;
    linha(lblTitulo, "lblTitulo", "Título");
    edtTitulo = CriaControle<TcxTextEdit>(this, "edtTitulo", this);
    edtTitulo->Left = 110;
    edtTitulo->Top = topo;
    edtTitulo->TabStop = true;
    topo += 26;
    linha(lblContaContabil, "lblContaContabil", "Conta Contábil");
    edtContaContabil = numero("edtContaContabil", ",0");
    pesquisa("btnContaContabil", "txtDescricaoContaContabil", btnContaContabil, txtDescricaoContaContabil);
    linha(lblEspecieCobranca, "lblEspecieCobranca", "Espécie Cobrança");
    edtEspecieCobranca = numero("edtEspecieCobranca", "0");
    pesquisa("btnEspecieCobranca", "txtDescricaoEspecieCobranca", btnEspecieCobranca, txtDescricaoEspecieCobranca);
    linha(lblBanco, "lblBanco", "Banco");
    edtBanco = numero("edtBanco", "0");
    pesquisa("btnBanco", "txtDescricaoBanco", btnBanco, txtDescricaoBanco);
    linha(lblContaCorrente, "lblContaCorrente", "Conta Corrente");
    edtContaCorrente = numero("edtContaCorrente", "0");
    pesquisa("btnContaCorrente", "txtDescricaoContaCorrente", btnContaCorrente, txtDescricaoContaCorrente);
    linha(lblDataVencimento, "lblDataVencimento", "Data Vencimento");
    edtDataVencimento = CriaControle<TcxDateEdit>(this, "edtDataVencimento", this);
    edtDataVencimento->EditMask = "!99/99/0000;1;_";
    edtDataVencimento->Left = 110;
    edtDataVencimento->Top = topo;
    edtDataVencimento->TabStop = true;
    topo += 26;
    cxRadioGroupValor = CriaControle<TcxRadioGroup>(this, "cxRadioGroupValor", this, "Valor");
    cxRadioGroupValor->Items.SetText("Aberto\r\nAtualizado");
    cxRadioGroupValor->Columns = 2;
    // The second option is chosen before OnClick is attached and before txtValor exists, so the
    // click handler cannot run too early. FormShow calls that handler itself to fill in the
    // amount.
    cxRadioGroupValor->SetItemIndex(1);
    cxRadioGroupValor->Left = 8;
    cxRadioGroupValor->Top = topo;
    cxRadioGroupValor->TabStop = true;
    txtValor = CriaControle<TLabel>(this, "txtValor", this);
    txtValor->Left = 228;
    txtValor->Top = topo + 16;
    // Each caption names the edit of its line, also where the edit stands well right of it.
    const std::pair<TLabel*, TWinControl*> rotulos[] = {{lblTitulo, edtTitulo},
                                                        {lblContaContabil, edtContaContabil},
                                                        {lblEspecieCobranca, edtEspecieCobranca},
                                                        {lblBanco, edtBanco},
                                                        {lblContaCorrente, edtContaCorrente},
                                                        {lblDataVencimento, edtDataVencimento}};
    for (const auto& [rotulo, edit] : rotulos) rotulo->FocusControl = edit;
    // Has to wait until here because it dereferences all seven input controls.
    OrdemDeTabulacao();

    edtContaContabil->OnExit = [this](TObject* s) { edtContaContabilExit(s); };
    edtEspecieCobranca->OnExit = [this](TObject* s) { edtEspecieCobrancaExit(s); };
    edtBanco->OnEnter = [this](TObject* s) { edtBancoEnter(s); };
    edtBanco->OnExit = [this](TObject* s) { edtBancoExit(s); };
    edtContaCorrente->OnEnter = [this](TObject* s) { edtContaCorrenteEnter(s); };
    edtContaCorrente->OnExit = [this](TObject* s) { edtContaCorrenteExit(s); };
    edtContaContabil->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { edtContaContabilKeyDown(s, k, sh); };
    edtEspecieCobranca->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) {
        edtEspecieCobrancaKeyDown(s, k, sh);
    };
    edtBanco->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { edtBancoKeyDown(s, k, sh); };
    edtContaCorrente->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { edtContaCorrenteKeyDown(s, k, sh); };
    btnContaContabil->OnClick = [this](TObject* s) { btnContaContabilClick(s); };
    btnEspecieCobranca->OnClick = [this](TObject* s) { btnEspecieCobrancaClick(s); };
    btnBanco->OnClick = [this](TObject* s) { btnBancoClick(s); };
    btnContaCorrente->OnClick = [this](TObject* s) { btnContaCorrenteClick(s); };
    cxRadioGroupValor->OnClick = [this](TObject* s) { cxRadioGroupValorClick(s); };

    Q_NumeroTitulo = Consulta(this, "Q_NumeroTitulo", kNumeroTitulo);
    Q_LocalizaTitulo = Consulta(this, "Q_LocalizaTitulo", kLocalizaTitulo);
    Q_TituloReceberGerado = Consulta(this, "Q_TituloReceberGerado", kTituloReceberGerado);
    Q_TituloReceberGerado->AfterOpen = [this](TDataSet* ds) { Q_TituloReceberGeradoAfterOpen(ds); };
    DS_TituloReceberGerado = CreateComponent<TDataSource>(this, "DS_TituloReceberGerado");
    DS_TituloReceberGerado->SetDataSet(Q_TituloReceberGerado);
    Q_VerificaBoleto = Consulta(this, "Q_VerificaBoleto", kVerificaBoleto);
    Q_ParametrosPlugBoleto = Consulta(this, "Q_ParametrosPlugBoleto", SqlParametrosPlugBoleto(true));
    UPD_ParametroPlug = CreateComponent<TUpdateSQL>(this, "UPD_ParametroPlug");
    // With cached updates, changes made to these rows stay in the dataset until they are applied;
    // this form itself does not apply them.
    Q_ParametrosPlugBoleto->SetCachedUpdates(true);
    Q_ParametrosPlugBoleto->SetUpdateObject(UPD_ParametroPlug);
    // The three service queries bind their parameters in BeforeOpen, so closing and opening one is
    // enough to move it to the current title, wherever the reopening is done.
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet* ds) { Q_ParametrosPlugBoletoBeforeOpen(ds); };
    Q_Obs_Banco = Consulta(this, "Q_Obs_Banco", SqlObservacaoPlugBoleto());
    Q_Obs_Banco->BeforeOpen = [this](TDataSet* ds) { Q_Obs_BancoBeforeOpen(ds); };
    Q_SolicitaPlugBoleto = Consulta(this, "Q_SolicitaPlugBoleto", SqlSolicitaPlugBoleto());
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet* ds) { Q_SolicitaPlugBoletoBeforeOpen(ds); };

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // Comes last so that whatever it triggers finds the controls, handlers and queries in place.
    DoCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() {
    // The comparison keeps the destruction of one instance from clearing a global that points at
    // another.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == this) F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::OrdemDeTabulacao() {
    // The list order is the tab order, numbered 1 to 7. Species and bank stand before the account
    // on purpose: leaving the species clears the account, and the account search is limited to the
    // bank already given.
    int ordem = 1;
    for (TControl* c : std::initializer_list<TControl*>{edtTitulo, edtContaContabil, edtEspecieCobranca, edtBanco,
                                                          edtContaCorrente, edtDataVencimento, cxRadioGroupValor})
        c->SetTabOrder(ordem++);
}

// The key of the source title. The generated title has its own key, which TituloGerado returns;
// the two are easy to mix up in the calls below.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Chave() const { return DaLista("chave"); }

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() const {
    // Gives 0 while the query is closed or has no row, so callers can bind the result without
    // checking the dataset first. If several titles were generated, the row the query stands on
    // counts.
    const TQuery& g = *Q_TituloReceberGerado;
    return g.Active() && !g.IsEmpty() ? g.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat() : 0;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreGerado() {
    // Binds the source key, since the query finds generated titles as destinations of the source's
    // conversion. Reopening is also what makes the result of a block that has just run visible.
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName("sequencial_titulo_receber").SetAsFloat(Chave());
    Q_TituloReceberGerado->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EstadoGravar(bool gravar) {
    // Saving and using the generated title exclude each other: with gravar true there is nothing
    // to inspect or print, so those two buttons are disabled, and with false the save button turns
    // into undo.
    B_Gravar->SetCaption(gravar ? kGravar : kDesfazer);
    B_Gravar->SetEnabled(true);
    b_detalhe->SetEnabled(!gravar);
    b_imprime->SetEnabled(!gravar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(TObject*) {
    B_Gravar->Left = 1;
    TQuery& d = *Detalhe().MainTable;
    txtCliente->SetCaption(d.FieldByName("CODIGO_CLIENTE")->AsString() + " - " +
                           d.FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString());
    PoeNumero(edtContaContabil, d.FieldByName("CODIGO_EMPENHO"));
    PoeNumero(edtEspecieCobranca, d.FieldByName("ID_ESPECIE_COBRANCA"));
    // A correspondent bank, when the title has one, takes the place of the title's own bank. The
    // one flag picks the bank, the account number and the account key, which keeps the three
    // columns from the same side.
    const bool proprio = d.FieldByName("BANCO_CORRESPONDENTE")->IsNull();
    PoeNumero(edtBanco, d.FieldByName(proprio ? "CODIGO_BANCO" : "BANCO_CORRESPONDENTE"));
    PoeNumero(edtContaCorrente, d.FieldByName(proprio ? "NUMERO_CONTA" : "NUMERO_CONTA_CORRES"));
    // The key is kept beside the visible number because several accounts can share a number, and
    // the database block takes the key.
    v_sequencial_conta_corrente =
        d.FieldByName(proprio ? "SEQUENCIAL_CONTA_CORRENTE" : "SEQ_CONTA_CORRESPONDENTE")->AsFloat();
    // Called by hand because the radio group got its initial choice before its handler was
    // attached.
    cxRadioGroupValorClick(this);
    txtDescricaoContaContabil->SetCaption(d.FieldByName("DESCRICAO_EMPENHO")->AsString());
    txtDescricaoEspecieCobranca->SetCaption(d.FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString());
    txtDescricaoBanco->SetCaption(d.FieldByName("NOME_BANCO")->AsString());
    txtDescricaoContaCorrente->SetCaption(d.FieldByName("NOME_CONTA_CORRENTE")->AsString());
    const TDateTime hoje = DateOf(RetornaDataHoraServidor());
    const TDateTime vencimento = DateOf(d.FieldByName("DATA_VENCIMENTO")->AsDateTime());
    // The later of today and the source's due date, so an overdue title is not given a date in the
    // past. Due on the 10th and opened on the 25th gives the 25th; opened on the 1st it gives the
    // 10th. DateOf removes the time of day, and today comes from the server's clock.
    edtDataVencimento->SetDate(hoje > vencimento ? hoje : vencimento);
    montaNumeroTitulo(Chave());
    edtTitulo->SetText(v_numero_titulo);
    EstadoGravar(true);
}

// Only the service queries are closed here; the print path reopens them with fresh parameters when
// it needs them.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose(TObject*, TCloseAction&) { fechaQueriesPlugBoleto(); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(TObject*) {
    const TQuery& d = *Detalhe().MainTable;
    // Index 1 selects the updated value and anything else the open one. Grava makes the same test
    // when it passes "VT" or "VA", so the amount shown and the value type sent stay in step;
    // change both together.
    const char* coluna = cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
    txtValor->SetCaption(FormatFloat("###,###,##0.00", d.FieldByName(coluna)->AsFloat()));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::montaNumeroTitulo(double titulo) {
    // The number is found by trial: propose the instalment after the source's, and while a title
    // already has that number, propose the one after that title's instalment. With a source at
    // instalment 2 the first proposal is for 3; if a title at instalment 3 has that number, the
    // next is for 4.
    const double empresa = DaLista("CODIGO_EMPRESA");
    // The number for the instalment after the one of the title Q_NumeroTitulo is open on.
    auto proposta = [&](double chave) {
        Q_NumeroTitulo->Close();
        Q_NumeroTitulo->ParamByName("sequencial").SetAsFloat(chave);
        Q_NumeroTitulo->Open();
        // A title number without instalment digits counts as instalment 1 in the query, so its
        // proposal is for instalment 2.
        const double n = Q_NumeroTitulo->FieldByName("PARCELA")->AsFloat() + 1;
        const std::string prefixo = Q_NumeroTitulo->FieldByName("PREFIXO")->AsString();
        const std::string sufixo = Q_NumeroTitulo->FieldByName("SUFIXO")->AsString();
        // A blank prefix is replaced by the instalment number itself, so that the formatted number
        // does not start from nothing.
        std::string numero =
            FormataNumeroTituloReceber(empresa, n, Trim(prefixo).empty() ? FormatFloat("0", n) : prefixo, "", "");
        if (!sufixo.empty()) numero += "/" + sufixo;
        return numero;
    };
    std::string numero = proposta(titulo);
    // A proposal seen before would lead round the same titles again: it stays as the proposal.
    std::set<std::string> vistas{numero};
    // Ends when the number is free or when a proposal repeats. In the second case the proposed
    // number is still taken, and Grava refuses it unless the user edits it.
    for (;;) {
        const double achado = TituloDoNumero(numero);
        if (!(achado > 0)) break;
        numero = proposta(achado);
        // insert reports false for a number already in the set, which is the sign that the search
        // has gone in a circle.
        if (!vistas.insert(numero).second) break;
    }
    v_numero_titulo = numero;
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloDoNumero(const std::string& numero) {
    // The number is looked up within the company, customer and species of the source title, taken
    // from the list row. The result is the key of the title found, or 0 when the number is free.
    // Both the proposal loop and the check in Grava depend on this same search.
    Q_LocalizaTitulo->Close();
    Q_LocalizaTitulo->ParamByName("NUMERO_TITULO").SetAsString(numero);
    Q_LocalizaTitulo->ParamByName("CODIGO_EMPRESA").SetAsFloat(DaLista("CODIGO_EMPRESA"));
    Q_LocalizaTitulo->ParamByName("CODIGO_CLIENTE").SetAsFloat(DaLista("CODIGO_CLIENTE"));
    Q_LocalizaTitulo->ParamByName("SEQUENCIAL_ESPECIE_TITULO").SetAsFloat(DaLista("SEQUENCIAL_ESPECIE_TITULO"));
    Q_LocalizaTitulo->Open();
    const double achado = Q_LocalizaTitulo->IsEmpty() ? 0 : Q_LocalizaTitulo->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
    Q_LocalizaTitulo->Close();
    return achado;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::limpaContaCorrente() {
    // Number, name and key are cleared together; a key left behind would still be sent to the
    // database block although the edit looks empty.
    edtContaCorrente->Clear();
    txtDescricaoContaCorrente->SetCaption("");
    v_sequencial_conta_corrente = 0;
}

// The edit takes whole numbers; the commitment code it names is the text of that number (a
// commitment code is text), empty when nothing was typed.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::CodigoContaContabil() const {
    // Takes the edit's value and not its text, because the display format adds thousands
    // separators: 1234 may be shown grouped, but the code stays "1234".
    return Vazio(edtContaContabil) ? std::string() : FloatToStr(edtContaContabil->Value());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(TObject*) {
    // A blank account is accepted here and leaves the earlier description standing; Grava then
    // sends an empty code.
    if (Vazio(edtContaContabil)) return;
    const std::string codigo = CodigoContaContabil();
    txtDescricaoContaContabil->SetCaption(
        Texto(RetornaValorCampo("VORNA_GER.EMPENHO", "descricao", "codigo_empenho", "", Variant(codigo))));
    TF_Titulo_Receber_Novo_Detalhe& detalhe = Detalhe();
    if (detalhe.plano_contas_unificado == 1) detalhe.verifica_conta_contabil(codigo);
    const bool unificado = detalhe.plano_contas_unificado != 0;
    // With the unified chart of accounts the code must also be a ledger account of the company
    // with no accounts below it. One that fails those conditions yields no row, exactly like an
    // unknown code.
    auto q = Comando(unificado ? std::string("Select e.ativo, e.tipo_empenho_financeiro\r\n"
                                             "  from vorna_ger.empenho e\r\n"
                                             "  join vorna_fis.conta_contabil cc on e.codigo_empenho = cc.conta\r\n"
                                             " where e.codigo_empenho = :codigo\r\n") +
                                     kContaContabilFolha
                               : std::string("Select e.ativo, e.tipo_empenho_financeiro\r\n"
                                             "  from vorna_ger.empenho e\r\n"
                                             " where e.codigo_empenho = :codigo"));
    q->ParamByName("codigo").SetAsString(codigo);
    LigaEmpresa(*q, DaLista("CODIGO_EMPRESA"));
    q->Open();
    // No row and an inactive row are treated alike, and the emptiness test comes first so that the
    // field is not read from an empty result.
    const bool ativo = !q->IsEmpty() && q->FieldByName("ativo")->AsInteger() != 0;
    if (!ativo) Recusa(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", edtContaContabil);
    // Reached by active codes alone; a code whose financial flag is 0 is refused as well, with the
    // wording matching the kind of chart in use.
    if (q->FieldByName("tipo_empenho_financeiro")->AsInteger() == 0)
        Recusa(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
               edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(TObject*) {
    if (Vazio(edtEspecieCobranca)) {
        txtDescricaoEspecieCobranca->SetCaption("< Todos >");
        return;
    }
    const double especie = edtEspecieCobranca->Value();
    txtDescricaoEspecieCobranca->SetCaption(
        Texto(RetornaValorCampo("VORNA_FIN.Especie_Cobranca", "Descricao", "id_especie_cobranca", "", Variant(especie))));
    auto q = Comando("SELECT tipo, codigo_banco, percentual_mora_diaria, multa \r\n"
                     "  FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
                     " WHERE id_especie_cobranca = :id_especie_cobranca");
    q->ParamByName("id_especie_cobranca").SetAsFloat(especie);
    q->Open();
    // The account belongs to a bank, and the species may be about to change the bank. Leaving a
    // filled species edit therefore drops the account, and it has to be given afterwards.
    limpaContaCorrente();
    // The species dictates the bank under two conditions: its type is "CO" and the title has no
    // correspondent bank. An unknown species gives no row and leaves the bank open to the user.
    const bool doBanco = !q->IsEmpty() && q->FieldByName("Tipo")->AsString() == "CO" &&
                         LinhaDaLista().FieldByName("banco_correspondente")->IsNull();
    if (doBanco) {
        // Setting a value does not move the focus, so the bank's handlers are called directly. The
        // exit handler checks the bank and may fetch its default account; the enter handler then
        // records this bank as the old one, so leaving the edit unchanged later does not fetch the
        // account again.
        PoeNumero(edtBanco, q->FieldByName("Codigo_Banco"));
        edtBancoExit(this);
        edtBancoEnter(this);
    }
    // The edit and its search button are locked together. TeclaPesquisa tests the button, so F3
    // cannot get round the lock either.
    edtBanco->SetEnabled(!doBanco);
    btnBanco->SetEnabled(!doBanco);
    edtBanco->Color = doBanco ? clBtnFace : clWindow;
}

// Remembers the bank before editing, so that the exit handler can tell a changed bank from one the
// user merely passed through.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(TObject*) { OldCodBanco = Numero(edtBanco); }
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteEnter(TObject* s) { edtBancoEnter(s); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(TObject*) {
    const double banco = Numero(edtBanco);
    // Blank and 0 are allowed while the user is still filling in the form; Grava looks the bank up
    // again before it creates anything.
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->SetCaption("");
        return;
    }
    auto q = Comando("SELECT Nome\r\nFROM VORNA_FIN.Banco\r\nWHERE codigo_banco = :codigo_banco");
    q->ParamByName("codigo_banco").SetAsFloat(banco);
    q->Open();
    if (q->IsEmpty()) Recusa(kBancoInvalido, nullptr);
    txtDescricaoBanco->SetCaption(q->FieldByName("Nome")->AsString());
    NewCodBanco = banco;
    const Variant porBanco = RetornaConfiguracao("conta_corrente_titulo_receber");
    // The account is replaced when the setting is 1 and the bank really changed. Entering with
    // bank 1 and leaving with 33 fetches the default account of 33; entering and leaving with 1
    // keeps the account the user chose.
    if (Valor(porBanco) != 1 || NewCodBanco == OldCodBanco) return;
    // The bank's default account becomes the title's account.
    auto conta = Comando(std::string("SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA\r\n"
                                     "  FROM VORNA_FIN.CONTA_CORRENTE CC\r\n"
                                     "  JOIN VORNA_FIN.BANCO B ON B.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE\r\n"
                                     " WHERE B.CODIGO_BANCO = :CODIGO_BANCO\r\n") +
                         RestricaoEmpresa("CC.CODIGO_EMPRESA"));
    conta->ParamByName("CODIGO_BANCO").SetAsFloat(banco);
    LigaEmpresa(*conta, DaLista("CODIGO_EMPRESA"));
    conta->Open();
    // A bank without a default account leaves the account edit as it was. Grava checks later that
    // the number belongs to the bank.
    if (conta->IsEmpty() || conta->FieldByName("NUMERO_CONTA")->IsNull()) return;
    // Number and key come from the same row, so the edit and the value sent to the block refer to
    // one account.
    PoeNumero(edtContaCorrente, conta->FieldByName("NUMERO_CONTA"));
    v_sequencial_conta_corrente = conta->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ContaDoBanco(const char* colunas, TQuery& q) {
    // The column list becomes part of the SQL text, so callers pass literals. An aggregate such as
    // COUNT(1) returns one row even when nothing matches; edtContaCorrenteExit therefore ignores
    // the return value and reads QTDE, while Grava selects a plain column and relies on it.
    q.SQL.SetText(std::string("SELECT ") + colunas + "\r\n" + kContaDoBanco + RestricaoEmpresa("C.CODIGO_EMPRESA"));
    q.ParamByName("BANCO").SetAsFloat(Numero(edtBanco));
    q.ParamByName("CONTA").SetAsString(TextoNumero(edtContaCorrente));
    LigaEmpresa(q, DaLista("CODIGO_EMPRESA_LOCAL"));
    q.Open();
    return !q.IsEmpty();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(TObject*) {
    // Blank and 0 both mean no account, and the key is reset with the number.
    if (Numero(edtContaCorrente) == 0) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->SetCaption("");
        return;
    }
    try {
        auto q = Comando("");
        ContaDoBanco("COUNT(1) QTDE", *q);
        // Fewer than two matches leave nothing to choose, so the number is resolved directly, and
        // a number not found gives key 0. From two matches on, the number cannot identify the
        // account and the user picks a row in the search.
        if (q->FieldByName("QTDE")->AsInteger() < 2) {
            const Variant conta(TextoNumero(edtContaCorrente));
            v_sequencial_conta_corrente =
                Valor(RetornaValorCampo("VORNA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "", conta));
            txtDescricaoContaCorrente->SetCaption(
                Texto(RetornaValorCampo("VORNA_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", "", conta)));
            return;
        }
        Aviso("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa "
              "a seguir!");
        // Column 5 of the search is the account key, not the number, which is what tells apart
        // accounts that share a number.
        const Variant escolhida = pesquisaContaCorrente(5);
        v_sequencial_conta_corrente = Valor(escolhida);
        // Closing the search without a choice leaves key 0, so the number and the name are reset
        // to agree with it.
        if (escolhida.IsNull() || escolhida.IsEmpty()) {
            edtContaCorrente->SetValue(0);
            txtDescricaoContaCorrente->SetCaption("");
        }
    } catch (const Exception&) {
        // A lookup that raises ends with no account at all instead of a number whose key is
        // unknown.
        limpaContaCorrente();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilKeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaPesquisa(key, btnContaContabil);
}
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaKeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaPesquisa(key, btnEspecieCobranca);
}
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoKeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaPesquisa(key, btnBanco);
}
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteKeyDown(TObject*, unsigned short& key, TShiftState) {
    TeclaPesquisa(key, btnContaCorrente);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TeclaPesquisa(unsigned short& key, TSpeedButton* botao) {
    // A disabled button makes F3 do nothing, so the keyboard follows the same lock as the mouse.
    if (key != VK_F3 || !botao->Enabled()) return;
    // Zeroing the key marks it as handled, so F3 is not processed further once the search has
    // opened.
    key = 0;
    botao->Click();
}

TQuery& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Pesquisa(const std::string& sql, int coluna) {
    // Prepares the shared search form and returns its query, so the caller can bind parameters
    // before opening it. The column to return is counted from 1 in the select list. Word search
    // goes with the :WordSearch parameter that the callers' statements contain.
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(sql);
    PesquisaGlobal().ResultField = coluna;
    PesquisaGlobal().WordSearch = true;
    return q;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Escolhe(TcxCurrencyEdit* edit, const Variant& valor,
                                                                 void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)(TObject*)) {
    // A search closed without a choice leaves the edit untouched. Otherwise the edit's exit
    // handler is called directly, because setting a value does not fire it, and the chosen code
    // then passes the same checks as a typed one.
    if (valor.IsNull() || valor.IsEmpty()) return;
    edit->SetValue(valor.AsDouble());
    (this->*saida)(this);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick(TObject*) {
    Foca(edtContaContabil);
    // The search offers active codes enabled for finance, the two flags edtContaContabilExit
    // tests, so a row picked here is not refused for either of them.
    const bool unificado = Detalhe().plano_contas_unificado == 1;
    std::string sql = " SELECT X.* FROM( \r\n"
                      "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\"\r\n"
                      "  FROM VORNA_GER.EMPENHO E\r\n"
                      "  JOIN VORNA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
                      " WHERE G.TIPO IN ('R', 'I')\r\n"
                      "   AND E.ATIVO = 1\r\n"
                      "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\r\n"
                      "   AND UPPER(E.DESCRICAO) LIKE :WordSearch) X\r\n";
    // The shared condition starts with AND, hence the WHERE 1 = 1 before it. The inner query is
    // wrapped as X so that the ledger table can be joined on its result column.
    if (unificado)
        sql += "  JOIN vorna_fis.conta_contabil cc ON X.\"Código\" = cc.conta\r\n WHERE 1 = 1\r\n" + std::string(kContaContabilFolha);
    sql += " ORDER BY \"Código\" ";
    // Works for both forms of the statement: the company parameter exists with the unified chart
    // alone, and LigaEmpresa skips it otherwise.
    LigaEmpresa(Pesquisa(sql, 2), DaLista("CODIGO_EMPRESA"));
    Escolhe(edtContaContabil, PesquisaGlobal().Open(), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick(TObject*) {
    Foca(edtEspecieCobranca);
    Pesquisa("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\r\n"
             "  FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
             " WHERE UPPER(DESCRICAO) LIKE :WordSearch",
             1);
    Escolhe(edtEspecieCobranca, PesquisaGlobal().Open(), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick(TObject*) {
    Foca(edtBanco);
    Pesquisa("SELECT Nome \"Nome\", codigo_banco \"Código\"\r\n"
             "  FROM VORNA_FIN.Banco\r\n"
             " WHERE UPPER(Nome) LIKE :WordSearch",
             2);
    Escolhe(edtBanco, PesquisaGlobal().Open(), &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(TObject*) {
    Foca(edtContaCorrente);
    const Variant chave = pesquisaContaCorrente(5);
    if (chave.IsNull() || chave.IsEmpty()) return;
    // The key is taken straight from the chosen row instead of going through the exit handler,
    // which works from the number and would have to ask again when several accounts share it.
    v_sequencial_conta_corrente = chave.AsDouble();
    const Variant numero =
        RetornaValorCampo("vorna_fin.conta_corrente", "numero_conta", "sequencial_conta_corrente", "", chave);
    if (numero.IsNull() || numero.IsEmpty())
        edtContaCorrente->Clear();
    else
        edtContaCorrente->SetValue(StrToFloat(numero.AsString()));
    txtDescricaoContaCorrente->SetCaption(
        Texto(RetornaValorCampo("vorna_fin.conta_corrente", "nome", "sequencial_conta_corrente", "", chave)));
}

Variant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno) {
    // The statement lists accounts of the bank in the edit, so the bank has to be given first. The
    // order of the select list matters to callers: ID stands fifth, and both of them ask for
    // column 5.
    TQuery& q = Pesquisa(std::string("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",\r\n"
                                     "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\r\n"
                                     "  FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
                                     "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
                                     "  JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
                                     " WHERE A.CODIGO_BANCO = :BANCO\r\n"
                                     "   AND UPPER(C.NOME) LIKE :WORDSEARCH\r\n") +
                             RestricaoEmpresa("C.CODIGO_EMPRESA"),
                         colunaRetorno);
    q.ParamByName("BANCO").SetAsFloat(Numero(edtBanco));
    LigaEmpresa(q, DaLista("CODIGO_EMPRESA_LOCAL"));
    return PesquisaGlobal().Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(TObject*) {
    if (B_Gravar->Caption() == kGravar)
        Grava();
    else
        Desfaz();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Grava() {
    // Bank and account are checked again although the exit handlers already did so, because the
    // bank can be changed after the account was given.
    auto banco = Comando("SELECT 1\r\n  FROM VORNA_FIN.BANCO B\r\n WHERE B.CODIGO_BANCO = :BANCO");
    banco->ParamByName("BANCO").SetAsFloat(Numero(edtBanco));
    banco->Open();
    if (banco->IsEmpty()) Recusa(kBancoInvalido, edtBanco);
    auto conta = Comando("");
    // A blank account is looked up as "0", so saving normally requires an account that belongs to
    // the chosen bank.
    if (!ContaDoBanco("C.NUMERO_CONTA", *conta))
        Recusa("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);

    // The number is looked up and the title made under one write lock (the block commits it): a
    // title of that number that another session made since it was proposed is refused, and
    // nothing is made.
    TWriteLock bloqueio(DatabaseByName("Data_Base"));
    if (TituloDoNumero(edtTitulo->Text()) > 0) {
        // Recusa shows a message box and waits for the user, so the lock is given up first;
        // otherwise other sessions would be held for as long as the box stays open.
        bloqueio.Release();
        Recusa("Operação não permitida! Já existe um título a receber com o número " + edtTitulo->Text() +
                   " para este cliente, espécie e empresa!",
               edtTitulo);
    }
    auto bloco = Comando(kGeraTituloComplementar);
    bloco->ParamByName("p_sequencial_titulo_receber").SetAsFloat(Chave());
    bloco->ParamByName("p_numero_titulo").SetAsString(edtTitulo->Text());
    bloco->ParamByName("p_conta_contabil").SetAsString(CodigoContaContabil());
    bloco->ParamByName("p_especie_cobranca").SetAsFloat(Numero(edtEspecieCobranca));
    bloco->ParamByName("p_banco").SetAsFloat(Numero(edtBanco));
    bloco->ParamByName("p_conta_corrente").SetAsFloat(v_sequencial_conta_corrente);
    bloco->ParamByName("p_data_vencimento").SetAsDate(edtDataVencimento->Date());
    bloco->ParamByName("p_origem_processo").SetAsString(v_origem_processo);
    // The same test of the radio group as in cxRadioGroupValorClick: index 1 sends "VT", anything
    // else "VA".
    bloco->ParamByName("p_tipo_valor").SetAsString(cxRadioGroupValor->ItemIndex() == 1 ? "VT" : "VA");
    bloco->ExecSQL();
    // Released once the block has committed and before the success message, which waits for the
    // user.
    bloqueio.Release();

    ReabreGerado();
    // Success is judged by what the query finds and not by the block having run. With no generated
    // title the form stays in the save state.
    if (Q_TituloReceberGerado->IsEmpty()) return;
    Informa("Conversão realizada com sucesso! Gerado a Chave " + FormatFloat("0", TituloGerado()));
    EstadoGravar(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Desfaz() {
    if (MessageDlg("Deseja realmente desfazer a Conversão do Título?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    Q_VerificaBoleto->Close();
    // Relies on the generated-title query still being open from saving; TituloGerado would give 0
    // otherwise, and the check would look for the boleto of no title.
    Q_VerificaBoleto->ParamByName("sequencial_titulo_receber").SetAsFloat(TituloGerado());
    Q_VerificaBoleto->Open();
    // A title whose boleto is already stored must not be deleted, so this check precedes the
    // block, which commits by itself.
    if (!Q_VerificaBoleto->IsEmpty()) {
        Erro("Operação não permitida o boleto já foi impresso!");
        return;
    }
    auto bloco = Comando(kExcluiTituloComplementar);
    // The package receives the key of the source title, not that of the title to be deleted.
    bloco->ParamByName("p_sequencial_titulo_receber").SetAsFloat(Chave());
    bloco->ExecSQL();
    ReabreGerado();
    // If the conversion is still found, the form keeps offering undo, inspection and printing.
    if (!Q_TituloReceberGerado->IsEmpty()) return;
    Informa("Conversão desfeita com sucesso!");
    EstadoGravar(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(TObject*) {
    // The viewing form shares this form's data source, so the query is refreshed before it opens.
    ReabreGerado();
    auto visualiza = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this, DS_TituloReceberGerado);
    visualiza->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(TObject*) {
    // The sales parameters belong to the detail form; they are reopened for the company of the
    // list row and decide below whether the dialog's value option is locked.
    TQuery& venda = *Detalhe().Q_ParametrosVenda;
    venda.Close();
    venda.ParamByName("codigo_empresa").SetAsFloat(DaLista("CODIGO_EMPRESA"));
    venda.Open();
    ReabreGerado();
    const double gerado = TituloGerado();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName("sequencial_titulo_receber").SetAsFloat(gerado);
    Q_VerificaBoleto->Open();

    if (!Q_VerificaBoleto->IsEmpty()) {
        // The kind comes from the generated title's account, which may differ from the source
        // title's. "PM" and "PA" go to the service client, and other kinds reprint the boleto
        // already stored.
        const std::string tipo = TipoParametrizacao(gerado);
        if (tipo == "PM" || tipo == "PA") {
            ImprimeServico();
            return;
        }
        const double empresa = DaLista("CODIGO_EMPRESA");
        // The global points at this instance while the reprint runs and gets its former value back
        // on return.
        TInstancia<TF_eDocImpressaoBoleto> servico(F_eDocImpressaoBoleto, std::make_unique<TF_eDocImpressaoBoleto>(this));
        servico->Empresa = empresa;
        servico->ImprimeBoletoGerado(gerado, true);
        return;
    }

    TInstancia<TF_Titulo_Receber_Novo_Detalhe_Boleto> boleto(F_Titulo_Receber_Novo_Detalhe_Boleto,
                                                             std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this));
    const TQuery& g = *Q_TituloReceberGerado;
    const TField* correspondente = g.FieldByName("SEQ_CONTA_CORRESPONDENTE");
    // The correspondent account takes precedence. With correspondent 12 and own account 7 the
    // check uses 12; with a null correspondent it uses 7.
    const double conta = correspondente->IsNull() ? g.FieldByName("sequencial_conta_corrente")->AsFloat()
                                                  : correspondente->AsFloat();
    // The dialog opens only if this check passes. The wrapper types keep the account key and the
    // species key from being swapped, as both are plain numbers.
    if (!VerificaHomologacaoBoleto(g.FieldByName("numero_conta")->AsString(), true, TSequencialContaCorrente(conta),
                                   TIdEspecieCobranca(g.FieldByName("id_especie_cobranca")->AsFloat())))
        return;
    boleto->setSequencialTitulo(gerado);
    // True locks the value option and the Data Base. A company without a parameter row counts as
    // false, which leaves them open to the user. Title and option are both set before the dialog
    // is shown.
    boleto->habilitaOpcaoValorDocumento(!venda.IsEmpty() && venda.FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1);
    boleto->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ImprimeServico() {
    // The order matters: the registration row must be open before the title is registered, and the
    // request query is reopened after that call, so that it reads the data as the call left it.
    habilitaQueriesPlugBoleto();
    IncluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    Reabre(*Q_SolicitaPlugBoleto);
    ImprimirLotePlugBoleto(Q_SolicitaPlugBoleto, "Print", nullptr, "");
}

std::string TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double ATituloReceber) {
    auto q = Comando(kTipoParametrizacao);
    q->ParamByName("TITULO_RECEBER").SetAsFloat(ATituloReceber);
    q->Open();
    // The empty string covers both an unknown title and one without an account.
    return q->IsEmpty() ? "" : q->FieldByName("TIPO_REMESSA")->AsString();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaQueriesPlugBoleto() {
    // Must be opened before the bank observation, whose BeforeOpen handler takes its parameters
    // from the current registration row.
    Reabre(*Q_ParametrosPlugBoleto);
    Reabre(*Q_Obs_Banco);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    Q_ParametrosPlugBoleto->Close();
    Q_Obs_Banco->Close();
    Q_SolicitaPlugBoleto->Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Q_TituloReceberGeradoAfterOpen(TDataSet* ds) {
    // Amounts get two decimals and the daily interest four, since a rate such as 0.0333 would
    // otherwise appear as 0.03. Formatting follows the opening because the fields have to exist by
    // then.
    for (const char* campo : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"}) Formato(*ds, campo, ",0.00");
    Formato(*ds, "MORA_DIARIA", ",0.0000");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Q_ParametrosPlugBoletoBeforeOpen(TDataSet* ds) {
    // The cast holds because this handler is attached to a TQuery alone; the same is true of the
    // two handlers below.
    TQuery& q = *static_cast<TQuery*>(ds);
    // With no generated title this binds 0. The value option is fixed at 0 and does not follow the
    // radio group, whose choice went into the title when it was saved.
    q.ParamByName("TITULO_RECEBER").SetAsFloat(TituloGerado());
    q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
    q.ParamByName("DATA_BASE").SetAsDate(Date());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Q_Obs_BancoBeforeOpen(TDataSet* ds) {
    ParametrosObservacaoPlugBoleto(*static_cast<TQuery*>(ds), *Q_ParametrosPlugBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Q_SolicitaPlugBoletoBeforeOpen(TDataSet* ds) {
    const TQuery& r = *Q_ParametrosPlugBoleto;
    // The key comes from the registration row and not from TituloGerado. A title the registration
    // query leaves out, such as one that is not of a collection species, is therefore not
    // requested: 0 is bound in its place.
    static_cast<TQuery*>(ds)->ParamByName("TITULO_RECEBER").SetAsFloat(
        r.Active() && !r.IsEmpty() ? r.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat() : 0);
}

}  // namespace vorna
