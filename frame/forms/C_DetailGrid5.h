// The 5-series detail dialog: the main detail dialog with translated questions, the exit step run
// by the buttons before a save, a delete that may skip its question, and title-click ordering.
#pragma once
#include "frame/forms/DetailGridBase.h"

namespace vorna {

class TColumn;

class TF_DetailGrid5 : public TDetailGridBase {
    VORNA_CLASS(TF_DetailGrid5, TDetailGridBase)
public:
    explicit TF_DetailGrid5(TComponent* owner = nullptr);

    TsiLang* siLang_F_DetailGrid5;

    void ConsultaRegistro(TQuery& MTable);
    // Asks IDS_0 when Pergunta is set, else takes Retorno as the answer; deletes on Yes (6).
    void ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno);
    void Novo();
    void Grava();
    // Ends the pending edit (its exit handler runs) and gives the focus back.
    void ExecutaOnExit();
    // Orders the grid's query by the column (ascending), rewriting its last lines.
    void CliqueTitulo(TColumn* Column);

    void B_NovoClick(TObject* sender);
    void B_GravaClick(TObject* sender);
    void FormShow(TObject* sender);

protected:
    void NovaLinhaDoRegistro() override { TF_DetailGrid5::Novo(); }
    void GravaAoFechar() override { TF_DetailGrid5::Grava(); }
    void AntesDaPerguntaAoFechar() override;
    std::string PerguntaAoFechar() const override;
};

}  // namespace vorna
