// The main detail dialog: one row of a list's query inserted, edited, viewed or deleted, with the
// new-row and save operations as virtual slots for descendants.
#pragma once
#include "frame/forms/DetailGridBase.h"

namespace vorna {

class TF_DetailGrid2 : public TDetailGridBase {
    VORNA_CLASS(TF_DetailGrid2, TDetailGridBase)
public:
    explicit TF_DetailGrid2(TComponent* owner = nullptr);

    TsiLang* siLang_F_DetailGrid2;

    void ConsultaRegistro(TQuery& MTable);
    // Asks and deletes the current row (the list screen checks the delete right).
    void ExcluiRegistro(TQuery& MTable);
    virtual void Novo();
    virtual void Grava();
    // The active data-aware edit's exit handler runs once, after the edit gave its text to the
    // field, so the last typed value and its validation take effect before a save.
    void ExecutaOnExit();

    void B_NovoClick(TObject* sender);
    void B_GravaClick(TObject* sender);
    void FormShow(TObject* sender);

protected:
    void NovaLinhaDoRegistro() override { Novo(); }
    void GravaAoFechar() override { Grava(); }
    std::string PerguntaAoFechar() const override { return "Dados alterados. Deseja gravar o registro?"; }
};

}  // namespace vorna
