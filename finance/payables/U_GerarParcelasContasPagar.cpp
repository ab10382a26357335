/*
 * Creates further titles payable from the one open in the detail form, each a copy with its own
 * key, due date, value and number, together with its cost rows. B_OKClick drives a loop that works
 * out date, value and number, then checks for a duplicate and writes title and costs in one work
 * unit per instalment. NumeroParcela and ValorParcela depend on the passes before them, so the
 * loop must run in order from 1. Two switches change the outcome: a contract, where the source
 * title counts as the first instalment, and a forecast, which takes its place and emission date
 * from the dialog.
 */
#include "finance/payables/U_GerarParcelasContasPagar.h"

#include <iterator>
#include <memory>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/ParcelasKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

// The destructor clears this pointer only if it still refers to the form being destroyed, so a
// newer instance is not lost.
TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {

using parcelas::Consulta;
using parcelas::TColunaCopia;

// These values are the item positions in RadioGroup1 and the indexes into kModos; all three lists
// must keep the same order.
enum { cDataFixa, cDiaFixo, cProjecaoDias };
constexpr parcelas::TModoVencimento kModos[] = {parcelas::TModoVencimento::DataFixa,
                                                 parcelas::TModoVencimento::DiaFixo,
                                                 parcelas::TModoVencimento::ProjecaoDias};

// Amounts of up to eight integer digits show their separators, always with two decimals: 1234.5 is
// laid out as 1,234.50.
constexpr const char* kFormatoValor = "##,###,##0.00";

// The source's number as stored and with every "/" made "-", the one separator of its parts.
constexpr const char* kNumeroFonte =
    "SELECT /*PRG #6123*/ NUMERO_TITULO, REPLACE(NUMERO_TITULO, '/', '-') NUMERO_FORMATADO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR\r\n"
    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL";

// A title repeats another only if number, company, kind and supplier all agree. SQL equality does
// not match nulls, so a title with one of these columns empty finds no duplicate.
constexpr const char* kDuplicado =
    "SELECT /*PRG#6123*/ COUNT(*) FROM VORNA_FIN.TITULO_PAGAR\r\n"
    " WHERE NUMERO_TITULO = :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
    "   AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

// What of the invoice's total the titles already in the table leave.
constexpr const char* kRestoNota =
    "SELECT /*PRG#6123*/ N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM VORNA_FIN.TITULO_PAGAR T\r\n"
    "                                     WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\r\n"
    "  FROM VORNA_MAT.NOTA_ENTRADA N\r\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";

constexpr const char* kEmpresas =
    "SELECT /*PRG#6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\r\n"
    "  FROM VORNA_FIS.EMPRESA E\r\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS P)";

// The order by key settles which cost row comes last, and that row absorbs the difference in
// CopiaCustoParcelas.
constexpr const char* kCustosFonte =
    "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO\r\n"
    "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR\r\n"
    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\r\n"
    " ORDER BY ID_CUSTO_TITULO_PAGAR";

constexpr const char* kTemCusto =
    "SELECT /*PRG#6123*/ COUNT(*) FROM VORNA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL";

constexpr const char* kInsereCusto =
    "INSERT /*PRG#6123*/ INTO VORNA_FIN.CUSTO_TITULO_PAGAR\r\n"
    "  (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO)\r\n"
    "VALUES (:ID, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :VALOR, :CODIGO_EMPENHO, :ORIGEM, :ID_HISTORICO)";

// The instalment's own columns; then those copied unchanged from the source; the emission date
// and the place last, the dialog's for a forecast.
constexpr TColunaCopia kColunasProprias[] = {
    {"SEQUENCIAL_TITULO_PAGAR", ":SEQUENCIAL_TITULO_PAGAR"}, {"DATA_VENCIMENTO_ORIGINAL", ":DATA_VENCIMENTO"},
    {"DATA_VENCIMENTO", ":DATA_VENCIMENTO"}, {"VALOR", ":VALOR"}, {"NUMERO_TITULO", ":NUMERO_TITULO"},
    {"ORIGEM", ":ORIGEM"}, {"CODIGO_USUARIO", "UID"}, {"USUARIO_CRIACAO", "USER"},
};
// A column of the title that instalments should inherit must be added here, since only the columns
// named in these lists are handed to InsereCopia. SEQUENCIAL_NOTA_ENTRADA has to stay: kRestoNota
// finds the instalments already made through it.
constexpr const char* kColunasCopiadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA",
    "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO",
    "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO",
};

// A null expression stands for a column taken from the source row. For a forecast the last two
// columns become parameters instead, so the statement then has two more values to bind than
// otherwise.
std::string InsereParcelaSql(bool previsao) {
    std::vector<TColunaCopia> colunas(std::begin(kColunasProprias), std::end(kColunasProprias));
    for (const char* c : kColunasCopiadas) colunas.push_back({c, nullptr});
    colunas.push_back({"DATA_EMISSAO", previsao ? ":DATA_EMISSAO" : nullptr});
    colunas.push_back({"CODIGO_EMPRESA_LOCAL", previsao ? ":CODIGO_EMPRESA_LOCAL" : nullptr});
    return parcelas::InsereCopia("VORNA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", colunas, "/*PRG#6123*/");
}

// For statements that return exactly one row, as a COUNT without grouping does; the result is read
// without testing for an empty set. Parameters must be bound beforehand.
int Contagem(TQuery& q) {
    q.Open();
    return q.Fields().Fields(0)->AsInteger();
}

bool Vazio(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TComponent* owner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_Single_Form(owner), detalhe_(detalhe) {
    SetName("F_GerarParcelasContasPagar");
    SetCaption("Gerar Parcelas Contas Pagar");
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "Grava e fecha a tela", [this](TObject* s) { B_OKClick(s); });
    Label1 = CriaControle<TLabel>(this, "Label1", this, "Parcelas");
    Edit1 = CriaControle<TEdit>(this, "Edit1", this);
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Label9 = CriaControle<TLabel>(this, "Label9", this, "Data");
    cxDateEdit1 = CriaControle<TcxDateEdit>(this, "cxDateEdit1", this);
    Label2 = CriaControle<TLabel>(this, "Label2", this, "Prazo");
    Edit2 = CriaControle<TEdit>(this, "Edit2", this);
    Edit2->SetText("30");
    Label3 = CriaControle<TLabel>(this, "Label3", this, "Dia");
    edtDiaFixo = CriaControle<TEdit>(this, "edtDiaFixo", this);
    Label4 = CriaControle<TLabel>(this, "Label4", this, "Valor Parcela");
    Label7 = CriaControle<TLabel>(this, "Label7", this);
    Label5 = CriaControle<TLabel>(this, "Label5", this, "Valor Total Parcela");
    Label8 = CriaControle<TLabel>(this, "Label8", this);
    Label6 = CriaControle<TLabel>(this, "Label6", this, "Valor Contrato");
    // Hidden by default, which means no contract: Contrato() reads the visibility of Label6, so
    // whoever opens the form for a contract shows that label.
    for (TControl* c : {static_cast<TControl*>(Label5), static_cast<TControl*>(Label8), static_cast<TControl*>(Label6)})
        c->SetVisible(false);
    RadioGroup1 = CriaControle<TcxRadioGroup>(this, "RadioGroup1", this, "Vencimento");
    for (const char* item : {"Data Fixa", "Dia Fixo", "Projeção Dias"}) RadioGroup1->Items.Add(item);
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
    cxRadioGroup1 = CriaControle<TcxRadioGroup>(this, "cxRadioGroup1", this, "Origem");
    for (const char* item : {"Manter  Origem", "Previsão"}) cxRadioGroup1->Items.Add(item);
    cxRadioGroup1->OnClick = [this](TObject* s) { cxRadioGroup1Click(s); };
    Panel2 = CriaControle<TPanel>(this, "Panel2", this);
    Panel2->Align = TAlign::alBottom;
    Label11 = CriaControle<TLabel>(this, "Label11", Panel2, "Local");
    EditEmpresaLocal = CriaControle<TEdit>(this, "EditEmpresaLocal", Panel2);
    EditEmpresaLocal->OnExit = [this](TObject* s) { EditEmpresaLocalExit(s); };
    EditEmpresaLocal->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { EditEmpresaLocalKeyDown(s, k, sh); };
    B_Local = CriaControle<TSpeedButton>(this, "B_Local", Panel2);
    B_Local->OnClick = [this](TObject* s) { B_LocalClick(s); };
    Label10 = CriaControle<TLabel>(this, "Label10", Panel2);
    Label12 = CriaControle<TLabel>(this, "Label12", Panel2, "Emissão");
    cxDateEdit2 = CriaControle<TcxDateEdit>(this, "cxDateEdit2", Panel2);
    // The initial choices come after all controls have been created, because the click handlers of
    // both groups touch edits, labels and Panel2.
    RadioGroup1->SetItemIndex(cProjecaoDias);
    cxRadioGroup1->SetItemIndex(0);
    OnShow = [this](TObject* s) { FormShow(s); };
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() {
    OnShow = nullptr;
    if (F_GerarParcelasContasPagar == this) F_GerarParcelasContasPagar = nullptr;
}

// The label's visibility is the state itself. Hiding or showing Label6 for the sake of layout
// would change how many titles are made, their values and their numbering.
bool TF_GerarParcelasContasPagar::Contrato() const { return Label6->Visible(); }

bool TF_GerarParcelasContasPagar::Previsao() const { return cxRadioGroup1->ItemIndex() == 1; }

void TF_GerarParcelasContasPagar::FocaQuantidade() {
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

void TF_GerarParcelasContasPagar::FormShow(TObject*) {
    // The count as a whole number: the contract's quotient loses its fraction, 0 shows nothing.
    const std::string contagem = Trim(Edit1->Text());
    if (!contagem.empty()) Edit1->SetText(FormatFloat("####", StrToFloat(contagem)));
    // Zero means that no instalment has been created since the form was shown; otherwise the field
    // holds the key of the latest one.
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    // Hidden explicitly rather than left to the group's click handler, so the panel agrees with
    // the choice just reset.
    Panel2->SetVisible(false);
}

// Shows only the input that the chosen mode needs. Choosing the fixed date again copies the detail
// form's date over whatever was typed here; the pointer is tested because the detail form may lack
// that edit.
void TF_GerarParcelasContasPagar::RadioGroup1Click(TObject*) {
    const int modo = RadioGroup1->ItemIndex();
    if (modo == cDataFixa && detalhe_.DBDateEdit2) cxDateEdit1->SetText(detalhe_.DBDateEdit2->Text());
    for (TControl* c : {static_cast<TControl*>(Label9), static_cast<TControl*>(cxDateEdit1)}) c->SetVisible(modo == cDataFixa);
    for (TControl* c : {static_cast<TControl*>(Label2), static_cast<TControl*>(Edit2)}) c->SetVisible(modo == cProjecaoDias);
    for (TControl* c : {static_cast<TControl*>(Label3), static_cast<TControl*>(edtDiaFixo)}) c->SetVisible(modo == cDiaFixo);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TObject*) {
    Panel2->SetVisible(Previsao());
    if (!Previsao()) return;
    // Each switch to the forecast starts again from the detail form's place and emission date,
    // replacing earlier entries. Switching back only hides the panel.
    EditEmpresaLocal->SetText(detalhe_.DBEdit13->Text());
    Label10->SetCaption(detalhe_.DBText16->Caption());
    cxDateEdit2->SetText(detalhe_.DBDateEdit1->Text());
}

void TF_GerarParcelasContasPagar::ConfereContrato(int quantidade, Currency valor) const {
    const Currency contrato = Currency::FromDouble(detalhe_.Lista()->v_ValorContrato);
    const Currency diferenca = contrato - valor * quantidade;
    if (FormatCurr(kFormatoValor, contrato) == FormatCurr(kFormatoValor, valor * quantidade + diferenca)) return;
    MessageDlg("Valor total parcelas diferente do valor do contrato !", mtError, {mbOK});
    Abort();
}

void TF_GerarParcelasContasPagar::Edit1Exit(TObject*) {
    if (!parcelas::QuantidadeInformada(*Edit1)) return;
    Label4->SetVisible(true);
    Label7->SetVisible(true);
    if (!Contrato()) return;
    const int quantidade = StrToInt(Trim(Edit1->Text()));
    const Currency valor = detalhe_.MainTable->FieldByName("VALOR")->AsCurrency();
    ConfereContrato(quantidade, valor);
    Label8->SetCaption(FormatFloat(kFormatoValor, detalhe_.Lista()->v_ValorContrato));
}

void TF_GerarParcelasContasPagar::B_LocalClick(TObject*) {
    if (EditEmpresaLocal->CanFocus()) EditEmpresaLocal->SetFocus();
    const Variant escolha = PesquisaGlobal2().Open(kEmpresas, 1, 2, 1, pgWordSearch);
    if (Vazio(escolha)) return;
    EditEmpresaLocal->SetText(escolha.AsString());
    // Text set from code does not count as leaving the edit, so the company's name is refreshed by
    // hand.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key == VK_F3) B_LocalClick(B_Local);
}

// Only displays the name: an unknown company blanks Label10 and is not refused here.
void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(TObject*) {
    const std::string codigo = Trim(EditEmpresaLocal->Text());
    if (codigo.empty()) return;
    const Variant nome =
        RetornaValorCampo("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Variant(StrToFloat(codigo)));
    Label10->SetCaption(Vazio(nome) ? "" : nome.AsString());
}

// Settles where rounding differences go. A forecast repeats the source's value. Without a
// contract, the last instalment of a title with an invoice takes what is left of the invoice:
// total 1000.00, source 333.33 and n = 2 give 333.33 and then 333.34. With a contract the loop
// ends at n - 1, and that pass adds the difference: contract 1000.00, value 333.33 and n = 3 give
// a difference of 0.01, hence 333.33 and 333.34 besides the source.
Currency TF_GerarParcelasContasPagar::ValorParcela(int i, int n, Currency valor, Currency diferenca, double nota) {
    if (Previsao()) return valor;
    if (i == n && nota != 0) {
        auto q = Consulta(kRestoNota);
        q->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(nota);
        q->Open();
        // The query sums titles already written, so it must run after the previous instalment was
        // saved and before this one is. A missing invoice gives zero.
        const Currency resto = q->IsEmpty() ? Currency() : q->Fields().Fields(0)->AsCurrency();
        // With nothing left of the invoice, or less than nothing, the instalment falls back to the
        // ordinary value instead of becoming zero or negative.
        if (resto > Currency()) {
            Label7->SetCaption(FormatCurr("#,##0.00", resto));
            return resto;
        }
    }
    if (Contrato() && i == n - 1) return valor + diferenca;
    return valor;
}

// Reads and splits the source's number on the first pass only; later passes count on from the
// members left by it. Calling it with i above 1 before a call with 1 would use the parts of an
// earlier run.
std::string TF_GerarParcelasContasPagar::NumeroParcela(int i, double fonte) {
    if (i == 1) {
        auto q = Consulta(kNumeroFonte);
        q->ParamByName("SEQUENCIAL").SetAsFloat(fonte);
        q->Open();
        const parcelas::TPartesNumero partes = parcelas::PartesNumero(
            q->FieldByName("NUMERO_TITULO")->AsString(), q->FieldByName("NUMERO_FORMATADO")->AsString(), "-");
        prefixo_ = partes.prefixo;
        sufixo_ = partes.sufixo;
        int numero = 0;
        // Numbering goes on after the source's own instalment part: 2 there makes the first new
        // one 3. If that part is not a number, a contract starts at 2, because the source is its
        // first instalment, and other titles start at 1.
        parcela_ = TryStrToInt(partes.parcela, numero) ? numero + 1 : (Contrato() ? 2 : 1);
    } else {
        ++parcela_;
    }
    // Prefix 123, instalment 3 and suffix 5 give 123-3/5; without a suffix the result is 123-3. A
    // number stored with slashes thus comes out with a dash before the instalment.
    return prefixo_ + "-" + IntToStr(parcela_) + (sufixo_.empty() ? "" : "/" + sufixo_);
}

// Expects v_new_sequencial and v_numero_titulo to be set for this pass already. The database
// copies the remaining columns from the stored source row, so changes still unsaved on screen
// would not reach the instalment.
void TF_GerarParcelasContasPagar::InsereParcela(double fonte, TDateTime vencimento, Currency valor,
                                                const std::string& origem) {
    const bool previsao = origem == "P";
    // The same flag picks the statement here and the extra bindings below; they must not be
    // decided separately.
    auto q = Consulta(InsereParcelaSql(previsao));
    q->ParamByName("SEQUENCIAL").SetAsFloat(fonte);
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(v_new_sequencial);
    // One binding fills both the due date and the original due date, which therefore start out
    // equal.
    q->ParamByName("DATA_VENCIMENTO").SetAsDate(vencimento);
    q->ParamByName("VALOR").SetAsCurrency(valor);
    q->ParamByName("NUMERO_TITULO").SetAsString(v_numero_titulo);
    q->ParamByName("ORIGEM").SetAsString(origem);
    // These two parameters exist only in the forecast's statement.
    if (previsao) {
        q->ParamByName("DATA_EMISSAO").SetAsDate(cxDateEdit2->Date());
        q->ParamByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(StrToFloat(Trim(EditEmpresaLocal->Text())));
    }
    q->ExecSQL();
}

// Copies the source's cost rows to the new title so that they add up to the instalment's value. A
// title that already has cost rows is left alone, which keeps them from being doubled; a source
// without any adds none. Amounts are not shared out in proportion: the whole difference goes to
// the last row, so rows of 60.00 and 40.00 for an instalment of 100.01 become 60.00 and 40.01.
void TF_GerarParcelasContasPagar::CopiaCustoParcelas(Currency valor, double novo, double fonte) {
    auto existe = Consulta(kTemCusto);
    existe->ParamByName("SEQUENCIAL").SetAsFloat(novo);
    if (Contagem(*existe) > 0) return;
    auto custos = Consulta(kCustosFonte);
    custos->ParamByName("SEQUENCIAL").SetAsFloat(fonte);
    custos->Open();
    Currency soma;
    // A first pass for the sum alone, as the last row's amount cannot be known before all rows
    // have been added up.
    for (; !custos->Eof(); custos->Next()) soma += custos->FieldByName("VALOR")->AsCurrency();
    auto insere = Consulta(kInsereCusto);
    for (custos->First(); !custos->Eof();) {
        // Amount and copied columns are taken before Next, which moves the data set off this row.
        Currency linha = custos->FieldByName("VALOR")->AsCurrency();
        for (const char* c : {"CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "ORIGEM", "ID_HISTORICO"})
            insere->ParamByName(c).SetAsVariant(custos->FieldByName(c)->AsVariant());
        // Moving on before the insert is how the loop learns that the row in hand is the last; it
        // is also the loop's only step, so the for has none.
        custos->Next();
        // The last row takes up what the instalment's value differs from the rows' sum.
        if (custos->Eof()) linha += valor - soma;
        // The statement is reused for all rows, with its key drawn anew for each.
        insere->ParamByName("ID").SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_CUSTO_TITULO_PAGAR"));
        insere->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(novo);
        insere->ParamByName("VALOR").SetAsCurrency(linha);
        insere->ExecSQL();
    }
}

// Makes n instalments, or n - 1 for a contract. Each pass is saved on its own, so the later passes
// can see the earlier titles in the table, which the invoice's remainder relies on. A refusal in
// mid-run ends the loop without the success message.
void TF_GerarParcelasContasPagar::B_OKClick(TObject*) {
    const int n = StrToInt(Trim(Edit1->Text()));
    if (MessageDlg("Confirma a criação das parcelas?", mtInformation, {mbYes, mbNo}) != mrYes) {
        FocaQuantidade();
        return;
    }
    TQuery& t = *detalhe_.MainTable;
    // Pending edits are stored first, because value, number and costs of the instalments are
    // partly read from the database and not from the screen. Only an active title without
    // DATA_BAIXA that is being edited is saved.
    if (detalhe_.AtivaOuDesativa && t.FieldByName("DATA_BAIXA")->IsNull() && detalhe_.Editando()) detalhe_.Grava();
    const Currency valor = t.FieldByName("VALOR")->AsCurrency();
    // Read after the save and used by contracts only: contract 1000.00 with three times 333.33
    // leaves 0.01. It may also be negative, which lowers the last instalment.
    const Currency diferenca = Currency::FromDouble(detalhe_.Lista()->v_ValorContrato) - valor * n;
    // The source title stands for the contract's first instalment, so one fewer is created.
    const int m = Contrato() ? 1 : 0;
    if (Contrato()) ConfereContrato(n, valor);
    // No item chosen, index -1, counts as the projection in days and keeps the array index in
    // range.
    const parcelas::TModoVencimento modo = kModos[RadioGroup1->ItemIndex() < 0 ? cProjecaoDias : RadioGroup1->ItemIndex()];
    const TDateTime inicio = cxDateEdit1->Date();
    const double fonte = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
    const double nota = t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
    // Carries each pass's due date into the next call of VencimentoParcela, beside the unchanged
    // start date.
    TDateTime vencimento = inicio;
    for (int i = 1; i <= n - m; ++i) {
        // The interval is parsed only in the mode that uses it, so a blank Edit2 does not disturb
        // the two others.
        const int prazo = modo == parcelas::TModoVencimento::ProjecaoDias ? StrToInt(Trim(Edit2->Text())) : 0;
        vencimento = parcelas::VencimentoParcela(modo, inicio, vencimento, prazo, i);
        const std::string origem = Previsao() ? "P" : t.FieldByName("ORIGEM")->AsString();
        detalhe_.Verifica_Rateio();
        // Tested before a key is drawn or anything is written, so a forecast lacking its place or
        // date creates no title in this pass.
        if (Previsao()) {
            const char* falta = Trim(EditEmpresaLocal->Text()).empty() ? "É necessário informar a Empresa Local!  "
                                : Trim(cxDateEdit2->Text()).empty()    ? "É necessário informar data de Emissão!  "
                                                                       : nullptr;
            if (falta) {
                MessageDlg(falta, mtError, {mbOK});
                return;
            }
        }
        // Drawn outside the work unit; a pass that ends as a duplicate or an error leaves a gap in
        // the keys.
        v_new_sequencial = ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR");
        const Currency parcela = ValorParcela(i, n, valor, diferenca, nota);
        v_numero_titulo = NumeroParcela(i, fonte);
        // The instalment and its cost rows stand or fall together; those made before stay. The
        // number is checked under the same write lock, so that an instalment of the same number
        // that another session writes in between is found here as a duplicate.
        bool repetido = false;
        // The result lives outside this block so that the duplicate's message comes after the work
        // unit has ended, with no lock held while the user reads it.
        try {
            TWorkUnit unidade(DatabaseByName("Data_Base"), "PARCELA_TITULO_PAGAR");
            auto duplicado = Consulta(kDuplicado);
            duplicado->ParamByName("NUMERO_TITULO").SetAsString(v_numero_titulo);
            for (const char* c : {"CODIGO_EMPRESA", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_FORNECEDOR"})
                duplicado->ParamByName(c).SetAsVariant(t.FieldByName(c)->AsVariant());
            // Instalments of this same run count too, as they are already in the table.
            repetido = Contagem(*duplicado) > 0;
            if (!repetido) {
                InsereParcela(fonte, vencimento, parcela, origem);
                CopiaCustoParcelas(parcela, v_new_sequencial, fonte);
                // Reached only when title and costs have both been written; a duplicate leaves the
                // block without it, having written nothing.
                unidade.Complete();
            }
        } catch (...) {
            // The key was drawn but its title does not exist, so the field must not keep naming
            // it; the error itself goes on to the caller.
            v_new_sequencial = 0;
            throw;
        }
        if (repetido) {
            MessageDlg("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
                       "empresa!",
                       mtWarning, {mbOK});
            // Cleared for the same reason as after an error, even if earlier passes did create
            // titles.
            v_new_sequencial = 0;
            return;
        }
    }
    MessageDlg("Parcelas geradas com sucesso !", mtInformation, {mbOK});
    FocaQuantidade();
}

}  // namespace vorna
