/*
 * Shows the current row of the cheque screen's work list in three data-bound fields, of which only
 * the payee can be edited. The constructor picks the data source, builds the fields from a small
 * table and registers the dialog in a global pointer that the destructor clears.
 */
#include "finance/payables/U_Impressao_Cheque_Modifica_Quelnor.h"

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/forms/FormKit.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_Impressao_Cheque_Modifica_Quelnor* F_Impressao_Cheque_Modifica_Quelnor = nullptr;

TF_Impressao_Cheque_Modifica_Quelnor::TF_Impressao_Cheque_Modifica_Quelnor(TComponent* owner) : TF_Detail_Grid(owner) {
    SetName("F_Impressao_Cheque_Modifica_Quelnor");
    SetCaption("Modificar Cheque");
    Width = 480;   // one field a line: the cheque's number, its amount and the payee
    // An owner that is the cheque screen takes precedence over the global one; with neither, the
    // fields are bound to no source.
    TDataSource* fonte = F_Impressao_Cheque_Quelnor ? F_Impressao_Cheque_Quelnor->DS_Work_Cheque : nullptr;
    if (auto* tela = dynamic_cast<TF_Impressao_Cheque_Quelnor*>(owner)) fonte = tela->DS_Work_Cheque;
    // The member pointer lets one loop both create each control and store it in its own field.
    struct TCampo {
        TDBEdit* TF_Impressao_Cheque_Modifica_Quelnor::*membro;
        const char* nome;
        const char* rotulo;
        const char* campo;
        bool editavel;
    };
    static const TCampo kCampos[] = {
        {&TF_Impressao_Cheque_Modifica_Quelnor::DBEdit_Documento, "DBEdit_Documento", "Nº", "DOCUMENTO", false},
        {&TF_Impressao_Cheque_Modifica_Quelnor::DBEdit_Valor, "DBEdit_Valor", "Valor", "VALOR", false},
        {&TF_Impressao_Cheque_Modifica_Quelnor::DBEdit_Nominal, "DBEdit_Nominal", "Nominal", "NOMINAL", true},
    };
    for (const TCampo& c : kCampos) {
        CriaControle<TLabel>(this, (std::string("lbl") + c.campo).c_str(), this, c.rotulo);
        TDBEdit* e = CriaControle<TDBEdit>(this, c.nome, this);
        e->SetDataSource(fonte);
        e->SetDataField(c.campo);
        e->SetEnabled(c.editavel);
        this->*c.membro = e;
    }
    FirstTabField = DBEdit_Nominal;
    F_Impressao_Cheque_Modifica_Quelnor = this;
}

TF_Impressao_Cheque_Modifica_Quelnor::~TF_Impressao_Cheque_Modifica_Quelnor() {
    // Cleared only if it still points here: when a second dialog has replaced the first,
    // destroying the first leaves the second registered.
    if (F_Impressao_Cheque_Modifica_Quelnor == this) F_Impressao_Cheque_Modifica_Quelnor = nullptr;
}

}  // namespace vorna
