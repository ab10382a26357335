// What the screens of the bank register share: a labelled data-aware control, F3 running a search
// button, saving a master row before one of its lists is edited, and the base of the cheque
// position dialogs (a single form on the bank list's data source with "Linha" and "Coluna").
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/forms/C_Form.h"
#include "platform/ui/Controls.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TF_DetailGrid2;
class TLabel;
class TPopupMenu;
class TSpeedButton;
class TUpdateSQL;
class TcxDBSpinEdit;

// A label with the caption at (esquerda, topo) and the control below it, bound to the field.
template <class T>
T* CriaCampo(TCustomForm* form, TWinControl* pai, const std::string& nome, const char* rotulo, TDataSource* fonte,
             const char* campo, int esquerda, int topo);

// F3 in the edit clicks the search button when the button is enabled.
void LigaF3(TControl* edit, TSpeedButton* botao);

// The controls take the tab order in the order given.
void OrdemTabulacao(std::initializer_list<TControl*> controles);

// A list's pop-up menu: one item per button (name, caption, short cut), each clicking its button
// when the button is enabled and visible.
struct TItemBotao {
    const char* nome;
    const char* caption;
    const char* atalho;
    TSpeedButton* botao;
};
TPopupMenu* MenuDosBotoes(TCustomForm* form, const char* nome, std::initializer_list<TItemBotao> itens);
// The button's click when it is enabled and visible.
void ClicaSePossivel(TSpeedButton* botao);

// A dialog's rules for the rows of a caller's data set that it edits (what a new row starts with,
// what a row must hold to be posted), installed for the dialog's life and taken back after it.
class TRegrasDaLinha {
public:
    using TRegra = std::function<void(TDataSet*)>;
    TRegrasDaLinha(TDataSet& dataSet, TRegra novaLinha, TRegra antesDeGravar);
    ~TRegrasDaLinha();
    TRegrasDaLinha(const TRegrasDaLinha&) = delete;
    TRegrasDaLinha& operator=(const TRegrasDaLinha&) = delete;

private:
    TDataSet& dataSet_;
};

// A column an update object writes: its parameter, or the expression given.
struct TColunaGravada {
    std::string nome;
    std::string valor;   // empty: ":" + nome
};
// The insert, the update and the delete of one table's rows by the old key, each opening with the
// program tag when one is given ("--PRG# 3467").
void PreparaAtualizacao(TUpdateSQL& atualizacao, const std::string& etiqueta, const std::string& tabela,
                        const std::string& chave, const std::vector<TColunaGravada>& colunas);

// A list of the dialog's row is about to be edited: a row being inserted or edited is saved first
// (the dialog's Grava) and, once in browse state, put back in edit mode.
void GravaMestreEContinua(TF_DetailGrid2& dialogo);

// The cheque position dialogs: a single form bound to the bank list's data source, with the
// "Linha" and "Coluna" spin edits of one printed part. On show the focus goes to "Linha"; "Sair"
// leaves the active edit first, so what was typed reaches the field before the form closes.
class TDetalheBancoCheque : public TF_Single_Form {
    VORNA_CLASS(TDetalheBancoCheque, TF_Single_Form)
public:
    TDataSource* DS_Banco;
    TLabel* Label_Linha;
    TcxDBSpinEdit* SE_Linha;
    TLabel* Label_Coluna;
    TcxDBSpinEdit* SE_Coluna;

    void FormShow(TObject* sender);
    void B_SairClick(TObject* sender) override;

protected:
    TDetalheBancoCheque(TComponent* owner, TDataSource* dsBanco, const char* nome, const char* caption,
                        const char* campoLinha, const char* campoColuna);
};

}  // namespace vorna
