/*
 * Makes further receivable titles out of the one open in the title detail, and lets the user set
 * how many and how their due dates run. B_OKClick carries the whole flow: it saves pending edits
 * of the source, works out the next instalment number, and then for each copy sets a due date,
 * draws a key, checks the number and runs one insert block. Each copy is committed by itself, so a
 * stop halfway leaves the earlier ones in place. v_new_sequencial carries the outcome: the last
 * key made, or 0.
 */
#include "finance/receivables/U_GerarParcelasContasReceber.h"

#include <memory>
#include <string>

#include "finance/receivables/ParcelasKit.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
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
#include "platform/ui/Lists.h"

namespace vorna {

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

// The title number with the company's separator put in place of "/" and "-", and that separator.
constexpr const char* kPartesNumero =
    "SELECT /*PRG #6085*/ T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA,\r\n"
    "       REPLACE(REPLACE(T.NUMERO_TITULO, '/', '-'), '-', P.SEPARADOR_SUFIXO_PARCELA) NUMERO_TITULO_FORMATADO\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  JOIN VORNA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial";

constexpr const char* kDuplicado =
    "SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER\r\n"
    " WHERE NUMERO_TITULO = :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
    "   AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO AND DATA_EMISSAO = :DATA_EMISSAO\r\n"
    "   AND CODIGO_CLIENTE = :CODIGO_CLIENTE";

// The copied columns in the insert's order, and what takes the source's value in the copy (none:
// the source's own column). An instalment is a title of its own: it starts without the source's
// nosso número (two titles would carry one bank number) and without its settlement (the columns a
// settlement's undoing clears).
using parcelas::Consulta;
using parcelas::TColunaCopia;
// VALOR has no replacement, so each copy carries the source's full value and nothing is divided by
// the count; Edit1Exit works out its total on the same basis. Both due date columns take the one
// :DATA_VENCIMENTO bind, so a copy starts with its original and current dates equal.
constexpr TColunaCopia kColunasCopia[] = {
    {"SEQUENCIAL_TITULO_RECEBER", ":SEQUENCIAL_TITULO_RECEBER"}, {"SEQUENCIAL_COBRANCA", nullptr},
    {"SEQUENCIAL_NOTA_SAIDA", nullptr}, {"SEQUENCIAL_TRANSPORTADORA", nullptr}, {"CODIGO_EMPENHO", nullptr},
    {"CODIGO_CLIENTE", nullptr}, {"SEQUENCIAL_ESPECIE_TITULO", nullptr}, {"CODIGO_TIPO_BAIXA", "NULL"},
    {"CODIGO_REPRESENTANTE", nullptr}, {"CODIGO_EMPRESA", nullptr}, {"SEQUENCIAL_TITULO_ANTERIOR", nullptr},
    {"SEQUENCIAL_BORDERO", nullptr}, {"DATA_EMISSAO", nullptr}, {"DATA_VENCIMENTO_ORIGINAL", ":DATA_VENCIMENTO"},
    {"DATA_VENCIMENTO", ":DATA_VENCIMENTO"}, {"VALOR", nullptr}, {"NUMERO_TITULO", ":PARCELA"}, {"MULTA", nullptr},
    {"MORA_DIARIA", nullptr}, {"DESCONTO", nullptr}, {"DATA_DESCONTO", nullptr}, {"DATA_BAIXA", "NULL"},
    {"VALOR_RECEBIDO", "0"}, {"ORIGEM", nullptr}, {"JUSTIFICATIVA", nullptr}, {"USUARIO_BAIXA", "NULL"},
    {"COMISSAO", nullptr}, {"TERMO_RESPONSABILIDADE", nullptr}, {"USUARIO_REABERTURA", nullptr},
    {"DATA_REABERTURA", nullptr}, {"NUMERO_TITULO_BANCO", "NULL"}, {"DATA_COMISSAO", nullptr}, {"ABATIMENTO", nullptr},
    {"DESPESAS", nullptr}, {"NUMERO_COBRANCA", nullptr}, {"NUMERO_RECNO_DATAFLEX", nullptr},
    {"CODIGO_REPRESENTANTE_BAIXA", nullptr}, {"SEQUENCIAL_AD", nullptr}, {"CODIGO_INDICE", nullptr},
    {"CODIGO_BANCO", nullptr}, {"SEQUENCIAL_CONTA_CORRENTE", nullptr}, {"BANCO_CORRESPONDENTE", nullptr},
    {"OBSERVACAO", nullptr}, {"DATA_LUCRO_PERDA", nullptr}, {"CODIGO_INDICE_LUCRO_PERDA", nullptr},
    {"VALOR_LUCRO_PERDA", nullptr}, {"ID_CONTRATO", nullptr}, {"ID_ESPECIE_COBRANCA", nullptr},
    {"CODIGO_EMPRESA_LOCAL", nullptr}, {"CODIGO_CLIENTE_EMITENTE", nullptr}, {"CODIGO_OBJETO_CUSTO", nullptr},
};

// One instalment: the source row copied by the database and committed by the same block.
std::string BlocoCopia() {
    // The commit inside the block closes the copy together with its insert, so B_OKClick has no
    // commit of its own. Its binds are filled there: SEQUENCIAL is the source's key, the others
    // are the copy's own values.
    return "BEGIN\r\n  " + parcelas::InsereCopia("VORNA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", kColunasCopia) +
           ";\r\n  commit;\r\nEND;";
}

// The source's instalment number + 1 and its prefix; 1 (and the prefix read so far) when the
// parts cannot be read or the instalment is no integer.
int ProximaParcela(double sequencial, std::string& prefixo) {
    // Cleared before anything can fail, so a title that cannot be read gives an empty prefix and
    // not the caller's old text.
    prefixo.clear();
    try {
        auto q = Consulta(kPartesNumero);
        q->ParamByName("sequencial").SetAsFloat(sequencial);
        q->Open();
        if (q->IsEmpty()) return 1;
        const parcelas::TPartesNumero partes =
            parcelas::PartesNumero(q->FieldByName("NUMERO_TITULO")->AsString(),
                                   q->FieldByName("NUMERO_TITULO_FORMATADO")->AsString(),
                                   q->FieldByName("SEPARADOR_SUFIXO_PARCELA")->AsString());
        // Handed out before the number is converted: when StrToInt fails on a part such as "A",
        // the caller still gets the prefix along with instalment 1.
        prefixo = partes.prefixo;
        // A source whose instalment part is "3" gives 4.
        return StrToInt(partes.parcela) + 1;
    } catch (const Exception&) {
        // Failures of the query and of the number conversion both end here, so a title without a
        // readable instalment starts its series at 1 instead of stopping the run.
        return 1;
    }
}

// Tells whether a title with this number already exists for the source's company, species, issue
// date and customer. The copies take those four columns unchanged from the source, so the number
// alone has to set them apart.
bool NumeroExiste(const std::string& numero, TDataSet& fonte) {
    auto q = Consulta(kDuplicado);
    q->ParamByName("NUMERO_TITULO").SetAsString(numero);
    for (const char* c : {"CODIGO_EMPRESA", "SEQUENCIAL_ESPECIE_TITULO", "DATA_EMISSAO", "CODIGO_CLIENTE"})
        q->ParamByName(c).SetAsVariant(fonte.FieldByName(c)->AsVariant());
    q->Open();
    // COUNT(*) gives one row even when nothing matches, so the field can be read without an empty
    // check.
    return q->Fields().Fields(0)->AsInteger() > 0;
}

}  // namespace

// Label3 and Edit2 are created before the radio group gets its handler, because RadioGroup1Click
// switches both. The form starts with 30 days and the projection mode (index 1); the total, Label5
// and Label8, starts hidden.
TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_GerarParcelasContasReceber");
    SetCaption("Gerar Parcelas Contas Receber");
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "Grava e fecha a tela", [this](TObject* s) { B_OKClick(s); });
    Label1 = CriaControle<TLabel>(this, "Label1", this, "Parcelas");
    Edit1 = CriaControle<TEdit>(this, "Edit1", this);
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Label2 = CriaControle<TLabel>(this, "Label2", this, "Prazo");
    Label3 = CriaControle<TLabel>(this, "Label3", this);
    Edit2 = CriaControle<TEdit>(this, "Edit2", this);
    Edit2->SetText("30");
    Label4 = CriaControle<TLabel>(this, "Label4", this, "Valor Parcela");
    Label7 = CriaControle<TLabel>(this, "Label7", this);
    Label5 = CriaControle<TLabel>(this, "Label5", this, "Valor Total Parcela");
    Label5->SetVisible(false);
    Label8 = CriaControle<TLabel>(this, "Label8", this);
    Label8->SetVisible(false);
    Label6 = CriaControle<TLabel>(this, "Label6", this, "Valor Contrato");
    DBText1 = CriaControle<TDBText>(this, "DBText1", this);
    DBText1->SetDataField("VALOR");
    RadioGroup1 = CriaControle<TRadioGroup>(this, "RadioGroup1", this);
    RadioGroup1->Items.Add("Fixo");
    RadioGroup1->Items.Add("Projeção Dias");
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
    RadioGroup1->SetItemIndex(1);
    OnShow = [this](TObject* s) { FormShow(s); };
}

// An owner that is no title detail, or no owner at all, makes the cast give null and the global is
// used instead. The callers dereference the result unchecked, so one of the two must exist.
TF_Titulo_Receber_Novo_Detalhe* TF_GerarParcelasContasReceber::Detalhe() const {
    if (auto* d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(Owner())) return d;
    return F_Titulo_Receber_Novo_Detalhe;
}

void TF_GerarParcelasContasReceber::FocaQuantidade() {
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// Reset at each show, so a key left from an earlier showing is not taken for a title made in this
// one.
void TF_GerarParcelasContasReceber::FormShow(TObject*) { v_new_sequencial = 0; }

// Index 0 counts on the fixed base date and shows its label; any other index, also no choice at
// all, shows the days field.
void TF_GerarParcelasContasReceber::RadioGroup1Click(TObject*) {
    const bool fixo = RadioGroup1->ItemIndex() == 0;
    Label3->SetVisible(fixo);
    Edit2->SetVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(TObject*) {
    if (!parcelas::QuantidadeInformada(*Edit1)) return;
    Label4->SetVisible(true);
    Label7->SetVisible(true);
    // The total is worked out only while Label8 is visible, which the constructor does not make
    // it. With 3 instalments of a title worth 150 the caption shows 450.00.
    if (!Label8->Visible()) return;
    const double valor = Detalhe()->MainTable->FieldByName("VALOR")->AsFloat();
    Label8->SetCaption(FormatFloat("##,###,##0.00", StrToInt(Trim(Edit1->Text())) * valor));
}

void TF_GerarParcelasContasReceber::B_OKClick(TObject*) {
    int quantidade = 0;
    // An empty count stays 0 and is dealt with after the question; a text that is no integer
    // raises here, before anything is asked or saved.
    if (!Trim(Edit1->Text()).empty()) quantidade = StrToInt(Trim(Edit1->Text()));
    if (MessageDlg("Confirma a criação das parcelas?", mtInformation, {mbYes, mbNo}) != mrYes) return;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = Detalhe();
    TDataSet& titulo = *detalhe->MainTable;
    // The copy is made by the database from the stored row, so edits still held in the form must
    // be written first or the copies would miss them. A title still being inserted would have no
    // row to copy.
    if (titulo.State() == dsEdit || titulo.State() == dsInsert) detalhe->Grava();
    if (!parcelas::QuantidadeInformada(*Edit1)) return;
    // The due date counts in whole days from the base date: it is bound as a date, so the
    // database stores a date whatever its text format.
    TDateTime data = StrToDate(detalhe->Editores[TF_Titulo_Receber_Novo_Detalhe::cVencimentoOriginal]->Text());
    const bool projecao = RadioGroup1->ItemIndex() == 1;
    // Read after the save above, so the key and company are those of the stored title.
    const double fonte = titulo.FieldByName("CHAVE")->AsFloat();
    const double empresa = titulo.FieldByName("CODIGO_EMPRESA")->AsFloat();
    // The statement is the same for each copy; building it once leaves only the binds to change in
    // the loop.
    const std::string copia = BlocoCopia();
    std::string prefixo;
    int parcela = 0;
    double ultima = 0;
    for (int i = 1; i <= quantidade; ++i) {
        // The result is fed back as the next start, so each date follows from the previous copy's.
        // In fixed mode this is skipped and all copies keep the base date.
        if (projecao) data = parcelas::VencimentoParcela(parcelas::TModoVencimento::ProjecaoDias, data, data,
                                                         StrToInt(Trim(Edit2->Text())), i);
        v_new_sequencial = ProximoSequencial("VORNA_FIN.SQ_TITULO_RECEBER");
        // The source is read for the first copy only and the number then counts up in memory: from
        // instalment 3, a count of 3 gives 4, 5 and 6. The prefix found in the first pass is kept
        // for the others.
        parcela = i == 1 ? ProximaParcela(fonte, prefixo) : parcela + 1;
        v_numero_titulo = FormataNumeroTituloReceber(empresa, parcela, prefixo, "", "");
        // The number is checked and the instalment written under one write lock (the copy's
        // block commits it): an instalment of the same number that another session writes in
        // between is then found here as a duplicate.
        TWriteLock bloqueio(DatabaseByName("Data_Base"));
        if (NumeroExiste(v_numero_titulo, titulo)) {
            // Released before the message, so that other sessions do not wait on the lock while
            // the dialog stands open.
            bloqueio.Release();
            MessageDlg("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
                       "emissão, espécie e empresa!",
                       mtWarning, {mbOK});
            // The key just drawn made no title: the detail shows the last copy made, or the source.
            v_new_sequencial = ultima;
            // Ends the whole run, not just this copy. Copies made in earlier passes are already
            // committed and stay.
            return;
        }
        try {
            InsereClausulaIn(33, Variant(v_new_sequencial));
            auto q = Consulta(copia);
            q->ParamByName("SEQUENCIAL").SetAsFloat(fonte);
            q->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(v_new_sequencial);
            q->ParamByName("PARCELA").SetAsString(v_numero_titulo);
            q->ParamByName("DATA_VENCIMENTO").SetAsDate(data);
            q->ExecSQL();
        } catch (...) {
            // A failed copy leaves no key to show, even when earlier passes succeeded; the error
            // then goes on to the caller.
            v_new_sequencial = 0;
            throw;
        }
        // Moved on only after the block has run, so it names a title that exists.
        ultima = v_new_sequencial;
    }
    MessageDlg("Parcelas geradas com sucesso !", mtWarning, {mbOK});
    FocaQuantidade();
}

}  // namespace vorna
