// The detail's share of the title's attached files and of the incoming invoice's two windows: the
// cached attachment rows without their bytes (the bytes are written by their own statement after
// the row, inside the same save, and read only to open a file), the buttons and menu entries that
// the approval screen switches off, and the invoice's attachments and due dates.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <memory>
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

using receber_detalhe::Numero;

// These four columns are also the ones the insert and update statements below write, so a column
// added here must be added there too, or a change to it is never stored.
constexpr const char* kAnexos =
    "SELECT A.ID_TITULO_PAGAR_ANEXOS, A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR_ANEXOS A\r\n"
    " WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// The OLD_ prefix binds the value the field had before the edit, so the row is still found by its
// stored key although the update assigns the key column as well.
constexpr const char* kPorChave = "\r\n WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS";

// ARQUIVO appears in none of the three statements. A new row therefore starts without its file,
// and an update that only changes the description leaves the stored bytes as they were.
void PreparaAtualizacaoAnexo(TUpdateSQL& upd) {
    upd.InsertSQL.SetText(
        "INSERT INTO VORNA_FIN.TITULO_PAGAR_ANEXOS\r\n"
        "  (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\r\n"
        "VALUES\r\n"
        "  (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    upd.ModifySQL.SetText(std::string("UPDATE VORNA_FIN.TITULO_PAGAR_ANEXOS\r\n"
                                      "   SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,\r\n"
                                      "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\r\n"
                                      "       DESCRICAO = :DESCRICAO,\r\n"
                                      "       NOME_ARQUIVO = :NOME_ARQUIVO") +
                          kPorChave);
    upd.DeleteSQL.SetText(std::string("DELETE FROM VORNA_FIN.TITULO_PAGAR_ANEXOS") + kPorChave);
}

// This matches nothing until the row exists in the table, so it has to run after the insert has
// been applied.
constexpr const char* kGravaArquivo =
    "UPDATE VORNA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS";
constexpr const char* kArquivo =
    "SELECT NOME_ARQUIVO, ARQUIVO FROM VORNA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID";

// Button and menu entry are set together because the click handlers ask only the button whether
// they may act; an entry left enabled on its own would look available and do nothing useful.
void Habilita(TSpeedButton* botao, TMenuItem* item, bool habilita) {
    botao->SetEnabled(habilita);
    item->Enabled = habilita;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaAnexos() {
    Q_TituloPagarAnexos = receber_detalhe::Consulta(this, "Q_TituloPagarAnexos", kAnexos, &DS_TituloPagarAnexos,
                                                    "DS_TituloPagarAnexos");
    UPD_TituloPagarAnexos = CreateComponent<TUpdateSQL>(this, "UPD_TituloPagarAnexos");
    PreparaAtualizacaoAnexo(*UPD_TituloPagarAnexos);
    // With cached updates a Post only changes memory. Q_TituloPagarAnexosAfterPost is what sends
    // the posted row to the database.
    Q_TituloPagarAnexos->SetCachedUpdates(true);
    Q_TituloPagarAnexos->SetUpdateObject(UPD_TituloPagarAnexos);
    Q_TituloPagarAnexos->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAnexosAfterOpen(d); };
    Q_TituloPagarAnexos->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos->BeforePost = [this](TDataSet* d) { Q_TituloPagarAnexosBeforePost(d); };
    Q_TituloPagarAnexos->AfterPost = [this](TDataSet* d) { Q_TituloPagarAnexosAfterPost(d); };
}

// After the controls: the attachment grid's columns, the menus, the tab's and the grids' events.
void TF_Titulo_Pagar_Detalhe::LigaAnexos() {
    TcxGridDBTableView* view = cxGridAnexos->FocusedView();
    cxGridAnexosDBTVDESCRICAO = view->CreateColumn("cxGridAnexosDBTVDESCRICAO");
    cxGridAnexosDBTVDESCRICAO->FieldName = "DESCRICAO";
    cxGridAnexosDBTVDESCRICAO->Caption = "Descrição";
    // The description is not typed in the grid; changes go through the attachment dialog, whose
    // Post runs the checks in BeforePost.
    cxGridAnexosDBTVDESCRICAO->Editing = false;
    cxGridAnexosDBTVNOME_ARQUIVO = view->CreateColumn("cxGridAnexosDBTVNOME_ARQUIVO");
    cxGridAnexosDBTVNOME_ARQUIVO->FieldName = "NOME_ARQUIVO";
    cxGridAnexosDBTVNOME_ARQUIVO->Caption = "Arquivo";
    cxGridAnexosDBTVNOME_ARQUIVO->UseHyperLink().OnStartClick = [this](TObject* s) {
        cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(s);
    };
    B_AdicionaAnexos->Hint = "Adiciona Anexo";
    B_ModificaAnexos->Hint = "Modifica Anexo";
    B_ExcluiAnexos->Hint = "Exclui Anexo";
    PopupMenuAnexos = CreateComponent<TPopupMenu>(this, "PopupMenuAnexos");
    // The entries and their shortcuts call the button handlers directly, without a click on the
    // button, which is why those handlers test the button's Enabled themselves.
    AdicionaAnexo1 = CriaItemMenu(this, PopupMenuAnexos, "AdicionaAnexo1", "&Adiciona", "Ins",
                                  [this](TObject* s) { B_AdicionaAnexosClick(s); });
    ModificaAnexo1 = CriaItemMenu(this, PopupMenuAnexos, "ModificaAnexo1", "&Modifica", "Alt+Enter",
                                  [this](TObject* s) { B_ModificaAnexosClick(s); });
    ExcluiAnexo1 = CriaItemMenu(this, PopupMenuAnexos, "ExcluiAnexo1", "E&xclui", "Ctrl+Del",
                                [this](TObject* s) { B_ExcluiAnexosClick(s); });
    cxGridAnexos->PopupMenu = PopupMenuAnexos;
    tabAnexos->OnShow = [this](TObject* s) { tabAnexosShow(s); };
    for (TcxGrid* g : {cxGridAnexos, cxGrid2, cxGrid1}) g->OnDblClick = [this](TObject* s) { cxGridAnexosDBTVDblClick(s); };
    PopupMenuNotaEntrada = CreateComponent<TPopupMenu>(this, "PopupMenuNotaEntrada");
    Vencimentos1 = CriaItemMenu(this, PopupMenuNotaEntrada, "Vencimentos1", "&Vencimentos", "Alt+V",
                                [this](TObject* s) { Vencimentos1Click(s); });
    cxGrid2->PopupMenu = PopupMenuNotaEntrada;
}

// Opening the query runs Q_TituloPagarAnexosAfterOpen, so the change and delete actions are
// brought up to date by the reload and callers need not do it.
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    receber_detalhe::Reabre(*Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR",
                            MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

// Sets all three actions, while AfterOpen sets only two, so the add button depends on this event.
// Active is tested first because the tab can be shown before the rows are opened. A free title
// without attachments gets add on, change and delete off.
void TF_Titulo_Pagar_Detalhe::tabAnexosShow(TObject*) {
    const bool livre = tela_aprovacao_titulo_chamou != "SIM";
    const bool temAnexos = Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->IsEmpty();
    Habilita(B_AdicionaAnexos, AdicionaAnexo1, livre);
    Habilita(B_ModificaAnexos, ModificaAnexo1, livre && temAnexos);
    Habilita(B_ExcluiAnexos, ExcluiAnexo1, livre && temAnexos);
}

// The change and delete actions follow the rows, and stay off on the approval screen.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(TDataSet* d) {
    const bool habilita = tela_aprovacao_titulo_chamou != "SIM" && !d->IsEmpty();
    Habilita(B_ModificaAnexos, ModificaAnexo1, habilita);
    Habilita(B_ExcluiAnexos, ExcluiAnexo1, habilita);
}

// The attachment row copies the title's key, so a title still being inserted is saved before the
// row is created. With Devolucao() the row is inserted here and the dialog merely shown; otherwise
// the dialog's NovoRegistro gets the query and does the work.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(TObject*) {
    TQuery& t = *MainTable;
    if (B_AdicionaAnexos->Enabled() && Editando()) {
        if (Devolucao()) {
            if (t.State() == dsInsert) Gravar(t);
            Q_TituloPagarAnexos->Insert();
            F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
        } else {
            if (t.State() == dsInsert) {
                Grava();
                // Edit is asked for only from browse, so a title that is still in insert after
                // Grava keeps that state.
                if (t.State() == dsBrowse) t.Edit();
            }
            F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(*Q_TituloPagarAnexos);
        }
        // Saving leaves the title in browse, and this puts it back in edit so that the user can go
        // on; with v_nota_entrada_fechado set, this step is skipped.
        if (!v_nota_entrada_fechado && t.State() == dsBrowse) t.Edit();
    }
    // Outside the condition, so a click that was refused still reloads the rows.
    AbreAnexos();
}

// Reached from the button, the menu and the grids' double click, hence the check for a disabled
// button or no current row. Unlike adding and deleting, it does not reload the rows afterwards.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(TObject*) {
    if (!B_ModificaAnexos->Enabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    TQuery& t = *MainTable;
    if (t.State() == dsInsert) {
        GravaTitulo();
        if (t.State() == dsBrowse) t.Edit();
    }
    if (Devolucao()) {
        Q_TituloPagarAnexos->Edit();
        F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(*Q_TituloPagarAnexos);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(TObject*) {
    if (!B_ExcluiAnexos->Enabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    if (Devolucao()) Q_TituloPagarAnexos->Delete();
    else F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(*Q_TituloPagarAnexos, true, 0);
    // The reload also switches change and delete off once no row is left.
    AbreAnexos();
}

// Only the key is passed on; name and bytes are read by kArquivo at this moment. No button state
// is tested, so a file can be opened on the approval screen too.
void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject*) {
    if (Q_TituloPagarAnexos->IsEmpty()) return;
    AbreAnexoGravado(kArquivo, Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsVariant());
}

// On the approval screen, where changing is off, the double click opens the file instead, and a
// row without a file name is ignored.
void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick(TObject* sender) {
    if (tela_aprovacao_titulo_chamou != "SIM") {
        B_ModificaAnexosClick(sender);
    } else if (!Q_TituloPagarAnexos->IsEmpty() && !Q_TituloPagarAnexos->FieldByName("NOME_ARQUIVO")->AsString().empty()) {
        cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(sender);
    }
}

// ---------------------------------------------------------------- the attachment rows' events

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(TDataSet* d) {
    // The key is drawn at insert, not at post, because AfterPost needs it to address the row for
    // the bytes. A cancelled insert leaves a gap in the sequence.
    d->FieldByName("ID_TITULO_PAGAR_ANEXOS")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

// Abort raises a silent exception that stops the Post and keeps the row in edit for the user to
// complete. The file is checked first, so with both fields empty only the file message appears.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(TDataSet* d) {
    if (d->FieldByName("NOME_ARQUIVO")->AsString().empty()) {
        MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.", mtError, {mbOK});
        Abort();
    }
    if (d->FieldByName("DESCRICAO")->AsString().empty()) {
        MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.", mtError,
                   {mbOK});
        Abort();
    }
}

// Inside the dialog's save: the row, then the picked file's bytes. The file is read first, so a
// file that cannot be read raises before anything is written and the save rolls back. The row is
// applied once here: the dialog's own apply that follows finds nothing left to write.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterPost(TDataSet* d) {
    std::string vazio;
    // A reference, not a copy, so that the clear at the end empties the dialog's own field. The
    // local empty string gives it something to refer to when the dialog does not exist.
    std::string& arquivo = F_Titulo_Pagar_Detalhe_Anexos ? F_Titulo_Pagar_Detalhe_Anexos->arquivoAnexado : vazio;
    const std::string bytes = arquivo.empty() ? std::string() : ReadWholeFile(arquivo);
    Q_TituloPagarAnexos->ApplyUpdates();
    Q_TituloPagarAnexos->CommitUpdates();
    // No file was picked, as when only the description changed: the row is written and the stored
    // bytes stay.
    if (arquivo.empty()) return;
    TQuery grava;
    grava.SetDatabaseName("Data_Base");
    grava.SQL.SetText(kGravaArquivo);
    grava.ParamByName("ARQUIVO").SetAsBlob(bytes);
    grava.ParamByName("ID_TITULO_PAGAR_ANEXOS").SetAsVariant(d->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsVariant());
    grava.ExecSQL();
    // Cleared only after the write succeeded. Left filled, the path would be read again at the
    // next Post and the same file stored in another row.
    arquivo.clear();
}

// ---------------------------------------------------------------- the incoming invoice's windows

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(TObject*) {
    if (!SpeedButton6->Enabled() || !Q_NotaEntrada->Active()) return;
    const double nota = Numero(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant());
    if (nota < 1) return;
    // Created without an owner, so the unique_ptr alone frees the window when the handler ends.
    auto janela = std::make_unique<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(nullptr);
    janela->pb_Sequencial_Nota_Entrada = static_cast<int>(nota);
    janela->ShowModal();
}

void TF_Titulo_Pagar_Detalhe::Vencimentos1Click(TObject* sender) {
    if (SpeedButton6->Enabled()) SpeedButton6Click(sender);
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(TObject*) {
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    auto janela = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr);
    // AbreNota loads the rows first and its result decides between window and warning, so an empty
    // window is never shown. The window object is freed in both cases.
    if (janela->AbreNota(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant()))
        janela->ShowModal();
    else
        MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", mtWarning, {mbOK});
}

}  // namespace vorna
