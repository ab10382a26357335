/*
 * Gives the bank screens their building blocks: data-bound controls, button-driven menus and keys,
 * update statements and event hooks. Forms call the creation helpers while they construct
 * themselves. Keys, menu items and double clicks then end in a button click, so the button's own
 * handler stays the single place where an action is carried out. The cheque dialogs edit the
 * caller's data source directly and keep no copy of the data.
 */
#include "finance/payables/CadastroBancoKit.h"

#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/FormKit.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

// The body lives in this source file, so other files can link only the control types instantiated
// below it; a further type needs its own line there.
template <class T>
T* CriaCampo(TCustomForm* form, TWinControl* pai, const std::string& nome, const char* rotulo, TDataSource* fonte,
             const char* campo, int esquerda, int topo) {
    if (*rotulo) {
        // The label takes the part of the name after its first underscore: "DBE_Nome" gives
        // "Label_Nome". Without an underscore, npos + 1 wraps to 0 and the whole name is used. Two
        // labelled controls of one form should therefore not share a suffix.
        auto* l = CreateComponent<TLabel>(form, "Label_" + nome.substr(nome.find('_') + 1), pai);
        l->SetCaption(rotulo);
        l->Left = esquerda;
        l->Top = topo;
    }
    T* c = CreateComponent<T>(form, nome, pai);
    c->Left = esquerda;
    // The 16 is added even when there is no label, so a check box without one lines up with the
    // labelled edits of its row.
    c->Top = topo + 16;
    c->TabStop = true;
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    return c;
}

template TDBEdit* CriaCampo<TDBEdit>(TCustomForm*, TWinControl*, const std::string&, const char*, TDataSource*,
                                     const char*, int, int);
template TDBText* CriaCampo<TDBText>(TCustomForm*, TWinControl*, const std::string&, const char*, TDataSource*,
                                     const char*, int, int);
template TDBCheckBox* CriaCampo<TDBCheckBox>(TCustomForm*, TWinControl*, const std::string&, const char*,
                                             TDataSource*, const char*, int, int);
template TDBComboBox* CriaCampo<TDBComboBox>(TCustomForm*, TWinControl*, const std::string&, const char*,
                                             TDataSource*, const char*, int, int);
template TDBRadioGroup* CriaCampo<TDBRadioGroup>(TCustomForm*, TWinControl*, const std::string&, const char*,
                                                 TDataSource*, const char*, int, int);
template TDBLookupComboBox* CriaCampo<TDBLookupComboBox>(TCustomForm*, TWinControl*, const std::string&,
                                                         const char*, TDataSource*, const char*, int, int);
template TcxDBSpinEdit* CriaCampo<TcxDBSpinEdit>(TCustomForm*, TWinControl*, const std::string&, const char*,
                                                 TDataSource*, const char*, int, int);

// Column names and expressions go into the SQL text as they are given, so they must be constants
// of the program and not typed input. For the columns {"A", ""} and {"B", "NVL(:B, 1)"} the insert
// lists (A, B) with the values (:A, NVL(:B, 1)), and the update sets A = :A and B = NVL(:B, 1).
void PreparaAtualizacao(TUpdateSQL& atualizacao, const std::string& etiqueta, const std::string& tabela,
                        const std::string& chave, const std::vector<TColunaGravada>& colunas) {
    // The line break is essential: a tag such as "--PRG# 3467" opens an SQL line comment, which
    // would swallow the statement if it stayed on the same line.
    const std::string inicio = etiqueta.empty() ? "" : etiqueta + "\r\n";
    std::string nomes, valores, atribuicoes;
    for (const TColunaGravada& c : colunas) {
        const std::string valor = c.valor.empty() ? ":" + c.nome : c.valor;
        // Chosen before nomes grows, because the names and the values share it; taken after the
        // append it would put a comma in front of the first value.
        const char* separador = nomes.empty() ? "" : ", ";
        nomes += separador + c.nome;
        valores += separador + valor;
        atribuicoes += std::string(atribuicoes.empty() ? "" : ",\r\n       ") + c.nome + " = " + valor;
    }
    // The OLD_ parameter carries the key as it was before the edit, so a row whose key was changed
    // is still found.
    const std::string porChave = "\r\n WHERE " + chave + " = :OLD_" + chave;
    atualizacao.InsertSQL.SetText(inicio + "INSERT INTO " + tabela + "\r\n  (" + nomes + ")\r\nVALUES\r\n  (" + valores + ")");
    atualizacao.ModifySQL.SetText(inicio + "UPDATE " + tabela + "\r\n   SET " + atribuicoes + porChave);
    atualizacao.DeleteSQL.SetText(inicio + "DELETE FROM " + tabela + porChave);
}

// Replaces the key handler the edit had. The button is held by plain pointer and must live as long
// as the edit can receive keys.
void LigaF3(TControl* edit, TSpeedButton* botao) {
    edit->OnKeyDown = [botao](TObject*, unsigned short& key, TShiftState) {
        if (key != VK_F3 || !botao->Enabled()) return;
        // Clearing the key marks it as handled, so F3 has no further effect in the edit.
        key = 0;
        botao->Click();
    };
}

void OrdemTabulacao(std::initializer_list<TControl*> controles) {
    int ordem = 0;
    for (TControl* c : controles) c->SetTabOrder(ordem++);
}

TPopupMenu* MenuDosBotoes(TCustomForm* form, const char* nome, std::initializer_list<TItemBotao> itens) {
    auto* menu = CreateComponent<TPopupMenu>(form, nome);
    // The button pointer is copied into the handler, because the list entries are gone by the time
    // an item is clicked.
    for (const TItemBotao& i : itens)
        CriaItemMenu(form, menu, i.nome, i.caption, i.atalho, [b = i.botao](TObject*) { ClicaSePossivel(b); });
    return menu;
}

void ClicaSePossivel(TSpeedButton* botao) {
    if (botao->Enabled() && botao->Visible()) botao->Click();
}

// Needs a data set whose two events are free: they are overwritten here and emptied, not restored,
// at the end. The data set must outlive this object, which holds only a reference.
TRegrasDaLinha::TRegrasDaLinha(TDataSet& dataSet, TRegra novaLinha, TRegra antesDeGravar)
    : dataSet_(dataSet) {
    dataSet_.AfterInsert = std::move(novaLinha);
    dataSet_.BeforePost = std::move(antesDeGravar);
}

TRegrasDaLinha::~TRegrasDaLinha() {
    // The rules may refer to the dialog that installed them, so they must not stay on a data set
    // that lives longer than it.
    dataSet_.AfterInsert = nullptr;
    dataSet_.BeforePost = nullptr;
}

void GravaMestreEContinua(TF_DetailGrid2& dialogo) {
    TQuery& mestre = *dialogo.MainTable;
    if (mestre.State() == dsEdit || mestre.State() == dsInsert) {
        dialogo.Grava();
        // Only a row that Grava brought back to browse state is reopened; one still being edited
        // or inserted keeps its state.
        if (mestre.State() == dsBrowse) mestre.Edit();
    }
}

TDetalheBancoCheque::TDetalheBancoCheque(TComponent* owner, TDataSource* dsBanco, const char* nome,
                                         const char* caption, const char* campoLinha, const char* campoColuna)
    : TF_Single_Form(owner), DS_Banco(dsBanco) {
    SetName(nome);
    SetCaption(caption);
    SE_Linha = CriaCampo<TcxDBSpinEdit>(this, this, "SE_Linha", "Linha", DS_Banco, campoLinha, 16, 48);
    SE_Coluna = CriaCampo<TcxDBSpinEdit>(this, this, "SE_Coluna", "Coluna", DS_Banco, campoColuna, 96, 48);
    SE_Linha->Width = 72;
    SE_Coluna->Width = 72;
    SE_Linha->SetTabOrder(0);
    SE_Coluna->SetTabOrder(1);
    // CriaCampo does not return the labels, so they are fetched by the names it derives from
    // "SE_Linha" and "SE_Coluna". Renaming either edit means changing the lookup too.
    Label_Linha = static_cast<TLabel*>(FindComponent("Label_Linha"));
    Label_Coluna = static_cast<TLabel*>(FindComponent("Label_Coluna"));
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TDetalheBancoCheque::FormShow(TObject*) {
    if (SE_Linha->CanFocus()) SE_Linha->SetFocus();
}

void TDetalheBancoCheque::B_SairClick(TObject* sender) {
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(sender);
}

}  // namespace vorna
