/*
 * Edits one bar-code type of a bank and lists that type's fields, which a second dialog adds,
 * changes or deletes. The type row lives in the caller's data set, on which this form installs
 * handlers for new rows and for posting. The field list is the form's own query, reopened by type
 * key when the form is shown and after a field is added or changed. Buttons, popup menu and double
 * click on the grid all end in one handler that goes by the button pressed.
 */
#include "finance/payables/U_TipoCodBar.h"

#include <memory>
#include <string>
#include <tuple>

#include "finance/payables/CadastroBancoKit.h"
#include "finance/payables/U_Config_Boleto.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

// Writes a numeric field as a whole number for use inside SQL text: 42.0 gives "42", where
// std::to_string on the double would give "42.000000". Decimals are cut off, so it suits keys
// only.
std::string Inteiro(const TField& f) { return std::to_string(static_cast<long long>(f.AsFloat())); }

}  // namespace

TF_TipoCodBar::TF_TipoCodBar(TComponent* owner, TDataSource& dsTipoCodBar, TDataSource& dsBanco)
    : TF_DetailGrid2(owner), DS_TipoCodBar(&dsTipoCodBar), DS_Banco(&dsBanco) {
    SetName("F_TipoCodBar");
    SetCaption("Tipo de CodBar");
    DBT_Codigo = CriaCampo<TDBText>(this, this, "DBT_Codigo", "Código", DS_TipoCodBar, "ID_TIPO_CODBAR", 8, 40);
    DBE_Descricao = CriaCampo<TDBEdit>(this, this, "DBE_Descricao", "Descrição", DS_TipoCodBar, "DESCRICAO", 80, 40);
    DBE_Descricao->SetTabOrder(0);
    DBE_Descricao->Width = 300;   // the check box starts at 400
    DBCB_Padrao = CriaCampo<TDBCheckBox>(this, this, "DBCB_Padrao", "", DS_TipoCodBar, "CODIGO_BARRA_PADRAO", 400, 56);
    DBCB_Padrao->SetCaption("Padrão");
    // The column holds 1 or 0, so the box is told which value stands for ticked and which for
    // unticked; a new type starts at 0 for the same reason.
    DBCB_Padrao->ValueChecked = "1";
    DBCB_Padrao->ValueUnchecked = "0";
    DBCB_Padrao->SetTabOrder(1);

    Q_Config_Boleto = CreateComponent<TQuery>(this, "Q_Config_Boleto");
    Q_Config_Boleto->SetDatabaseName("Data_Base");
    Q_Config_Boleto->SQL.SetText(
        "SELECT /*PRG# 3467*/ SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO,\r\n"
        "       POSICAO, TAMANHO, TIPO, DESCRICAO_TIPO\r\n"
        "  FROM VORNA_FIN.V_CONFIG_BOLETO\r\n"
        " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR\r\n"
        " ORDER BY TIPO, ORDEM");
    // Rows are read from the view and written to the table behind it. DESCRICAO_TIPO is therefore
    // missing from the list below: it is selected for display but is no column to be written.
    Upd_Config_Boleto = CreateComponent<TUpdateSQL>(this, "Upd_Config_Boleto");
    PreparaAtualizacao(*Upd_Config_Boleto, "--PRG# 3467", "VORNA_FIN.CONFIG_BOLETO", "SEQUENCIAL_CONFIG_BOLETO",
                       {{"SEQUENCIAL_CONFIG_BOLETO", ""}, {"ID_TIPO_CODBAR", ""}, {"CODIGO_BANCO", ""}, {"ORDEM", ""},
                        {"DESCRICAO", ""}, {"NOME_CAMPO", ""}, {"POSICAO", ""}, {"TAMANHO", ""}, {"TIPO", ""}});
    Q_Config_Boleto->SetCachedUpdates(true);
    Q_Config_Boleto->SetUpdateObject(Upd_Config_Boleto);
    DS_Config_Boleto = CreateComponent<TDataSource>(this, "DS_Config_Boleto");
    DS_Config_Boleto->SetDataSet(Q_Config_Boleto);

    // The read-only field list, grouped by the kind of code under a hidden "Tipo" column.
    cxGrid_CamposDBBandedTableView1 = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid_CamposDBBandedTableView1");
    cxGrid_CamposDBBandedTableView1->SetDataSource(DS_Config_Boleto);
    cxGrid_CamposDBBandedTableView1->Editing = false;
    cxGrid_CamposDBBandedTableView1->Bands = {{"Campos", true, 0}};
    // Each entry names the member that receives the column, so one loop creates the columns and
    // fills the form's fields through the member pointer.
    struct TColuna {
        TcxGridDBBandedColumn* TF_TipoCodBar::*membro;
        const char* nome;
        const char* caption;
        const char* campo;
    };
    const TColuna colunas[] = {
        {&TF_TipoCodBar::cxCol_Ordem, "cxCol_Ordem", "Ordem", "ORDEM"},
        {&TF_TipoCodBar::cxCol_NomeCampo, "cxCol_NomeCampo", "Campo", "NOME_CAMPO"},
        {&TF_TipoCodBar::cxCol_Descricao, "cxCol_Descricao", "Descrição Campo", "DESCRICAO"},
        {&TF_TipoCodBar::cxCol_Posicao, "cxCol_Posicao", "Posição", "POSICAO"},
        {&TF_TipoCodBar::cxCol_Tamanho, "cxCol_Tamanho", "Tamanho", "TAMANHO"},
        {&TF_TipoCodBar::cxCol_Tipo, "cxCol_Tipo", "Tipo", "DESCRICAO_TIPO"},
    };
    int posicao = 0;
    for (const TColuna& c : colunas) {
        auto* coluna = CreateComponent<TcxGridDBBandedColumn>(this, c.nome);
        coluna->Caption = c.caption;
        coluna->FieldName = c.campo;
        coluna->Editing = false;
        coluna->ColIndex = posicao++;
        cxGrid_CamposDBBandedTableView1->AddColumn(coluna);
        this->*c.membro = coluna;
    }
    // The kind of code serves as the group heading and is hidden as a column. Since the query
    // orders by TIPO and then ORDEM, the fields of a kind arrive together and in their own order.
    cxCol_Tipo->Visible = false;
    cxCol_Tipo->GroupIndex = 0;
    cxGrid_CamposLevel1 = CreateComponent<TcxGridLevel>(this, "cxGrid_CamposLevel1");
    cxGrid_CamposLevel1->SetGridView(cxGrid_CamposDBBandedTableView1);
    cxGrid_Campos = CreateComponent<TcxGrid>(this, "cxGrid_Campos", this);
    // The field list under the buttons takes the dialog's width: five columns of a type's fields.
    Width = 560;
    cxGrid_Campos->Top = 120;
    cxGrid_Campos->Left = 8;
    cxGrid_Campos->Width = 536;
    cxGrid_Campos->Height = 260;
    cxGrid_Campos->AddLevel(cxGrid_CamposLevel1);
    cxGrid_Campos->SetTabOrder(2);

    auto chama = [this](TObject* s) { ChamaCadastroConfigBoleto(s); };
    // The three buttons stand 88 pixels apart, at 8, 96 and 184, and share one click handler.
    int esquerda = 8;
    for (auto [membro, nome, caption] : {std::tuple{&TF_TipoCodBar::B_AdicionaCampo, "B_AdicionaCampo", "Adiciona"},
                                         std::tuple{&TF_TipoCodBar::B_ModificaCampo, "B_ModificaCampo", "Modifica"},
                                         std::tuple{&TF_TipoCodBar::B_ExcluiCampo, "B_ExcluiCampo", "Exclui"}}) {
        auto* b = CreateComponent<TSpeedButton>(this, nome, this);
        b->SetCaption(caption);
        b->Left = esquerda;
        b->Top = 92;
        esquerda += 88;
        b->OnClick = chama;
        this->*membro = b;
    }
    // Menu items and double click press the buttons instead of calling the handler, so it receives
    // the button as sender and can tell the actions apart.
    Adiciona1->OnClick = [this](TObject*) { B_AdicionaCampo->Click(); };
    Modifica1->OnClick = [this](TObject*) { B_ModificaCampo->Click(); };
    Exclui1->OnClick = [this](TObject*) { B_ExcluiCampo->Click(); };
    cxGrid_Campos->PopupMenu = PopupMenu2;
    cxGrid_Campos->OnDblClick = [this](TObject*) { B_ModificaCampo->Click(); };

    // Needs the types' data source to have its data set already, since the rules are attached to
    // that set here.
    regras_ = std::make_unique<TRegrasDaLinha>(
        Tipos(), [this](TDataSet* d) { Q_TipoCodBarAfterInsert(d); }, [this](TDataSet* d) { Q_TipoCodBarBeforePost(d); });
    OnShow = [this](TObject* s) { FormShow(s); };
    // Last, because the field dialog it creates is given DS_Config_Boleto, which must exist and be
    // linked to its query by then.
    FormCreate(this);
}

TF_TipoCodBar::~TF_TipoCodBar() { FormDestroy(this); }

TDataSet& TF_TipoCodBar::Tipos() const { return *DS_TipoCodBar->DataSet(); }

void TF_TipoCodBar::FormCreate(TObject*) { F_Config_Boleto = new TF_Config_Boleto(this, *DS_Config_Boleto, *DS_TipoCodBar); }

void TF_TipoCodBar::FormDestroy(TObject*) {
    delete F_Config_Boleto;
    F_Config_Boleto = nullptr;
}

void TF_TipoCodBar::FormShow(TObject* sender) {
    // Set before the base handler runs, so that it finds the first field already chosen.
    FirstTabField = DBE_Descricao;
    TF_DetailGrid2::FormShow(sender);
    ReabreCampos();
    if (!Q_Config_Boleto->IsEmpty()) cxGrid_CamposDBBandedTableView1->DataController.Groups.FullExpand();
}

void TF_TipoCodBar::ReabreCampos() {
    Q_Config_Boleto->Close();
    // The key comes from the type row the caller stands on, so the list follows that row only when
    // this method is called. The query is closed first because a new value takes effect at the
    // next opening.
    Q_Config_Boleto->ParamByName("ID_TIPO_CODBAR").SetAsVariant(Tipos().FieldByName("ID_TIPO_CODBAR")->AsVariant());
    Q_Config_Boleto->Open();
}

// Deleting a field returns early and leaves the list as it is. Adding and changing first save the
// type through GravaMestreEContinua, then run the field dialog and reopen the list.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(TObject* sender) {
    TDataSet& tipos = Tipos();
    if (sender == B_ExcluiCampo) {
        F_Config_Boleto->ExcluiRegistro(*Q_Config_Boleto);
        // Removing a field does not touch the type row itself, so a row in browse state is put
        // into edit; one already in edit or insert is left alone.
        if (tipos.State() == dsBrowse) tipos.Edit();
        return;
    }
    GravaMestreEContinua(*this);
    // Taken before the dialog because reopening loses the position. After a change the cursor
    // returns to the changed field; after an addition it returns to the field that was current
    // before, and a list that was empty simply stays on its first row.
    const Variant atual = Q_Config_Boleto->IsEmpty() ? Variant::Null()
                                                     : Q_Config_Boleto->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->AsVariant();
    if (sender == B_AdicionaCampo) F_Config_Boleto->NovoRegistro(*Q_Config_Boleto);
    else F_Config_Boleto->AlteraRegistro(*Q_Config_Boleto);
    ReabreCampos();
    if (!atual.IsNull()) Q_Config_Boleto->Locate("SEQUENCIAL_CONFIG_BOLETO", atual);   // a row gone is not looked for further
}

// Gives a new type its key, its bank and "not the default". The bank is that of the bank list's
// current row, so that list must stand on the right bank when the type is inserted.
void TF_TipoCodBar::Q_TipoCodBarAfterInsert(TDataSet* dataSet) {
    dataSet->FieldByName("ID_TIPO_CODBAR")->SetAsFloat(ProximoSequencial("VORNA_FIN.SQ_TIPO_CODBAR"));
    dataSet->FieldByName("CODIGO_BANCO")->SetAsVariant(DS_Banco->DataSet()->FieldByName("CODIGO_BANCO")->AsVariant());
    dataSet->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(0);
}

void TF_TipoCodBar::Q_TipoCodBarBeforePost(TDataSet* dataSet) {
    // An unticked type needs no check: a bank may have no default at all.
    if (!DBCB_Padrao->Checked()) return;
    auto outro = std::make_unique<TQuery>();
    outro->SetDatabaseName("Data_Base");
    // Both numbers come from the row's own numeric columns.
    outro->SQL.SetText("SELECT CODIGO_BARRA_PADRAO FROM VORNA_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = " +
                       Inteiro(*dataSet->FieldByName("CODIGO_BANCO")) + " AND ID_TIPO_CODBAR <> " +
                       Inteiro(*dataSet->FieldByName("ID_TIPO_CODBAR")));
    outro->Open();
    if (!outro->IsEmpty()) {
        Application.MessageBox("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.",
                               ".:: Informação ::.", MB_ICONINFORMATION);
        // Leaves the handler by an exception, so the post does not go on and the row stays in edit
        // for the user to untick the box.
        Abort();
    }
    dataSet->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(1);
}

}  // namespace vorna
