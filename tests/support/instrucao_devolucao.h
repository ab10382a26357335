// The returns assistant's two instruction openers, as the tests play them until the assistant is
// built: the instruction form created with the assistant as owner, in returns mode, on the host's
// statement of the order's open titles (bound to the order), the filter's column and operator
// boxes and "Pesquisar" locked (the first opener also the period, the company box and "Selecionar
// Todos"), the proposed instruction put in, shown modally and released. The host's returns screen
// (F_DevolucaoMercadoria) must exist: the form reads the return from it.
#pragma once
#include <memory>
#include <string>

#include "finance/receivables/U_Instrucao_Titulo.h"
#include "host/api/HostDevolucao.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna::test {

enum class TAberturaInstrucao { B_Instrucao, SpeedButton6 };

inline void InstrucaoTituloDevolucao(TF_DevolucaoMercadoriaAssistente& assistente, const ContextoDevolucao& contexto,
                                     TAberturaInstrucao abertura, const std::string& codigo,
                                     const std::string& descricao) {
    F_Instrucao_Titulo = new TF_Instrucao_Titulo(&assistente);
    std::unique_ptr<TF_Instrucao_Titulo> form(F_Instrucao_Titulo);
    form->devolucao = true;
    TQuery& q = *form->Q_Titulo;
    q.Close();
    q.SQL.SetText(contexto.sql_titulos_pedido);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(contexto.sequencial_pedido);
    q.Open();
    form->ComboBox_Coluna->SetEnabled(false);
    form->ComboBox_Operador->SetEnabled(false);
    form->B_Pesquisa->SetEnabled(false);
    if (abertura == TAberturaInstrucao::B_Instrucao) {
        form->CheckBox_Periodo->SetEnabled(false);
        form->DBLookupComboBox_Empresa->SetEnabled(false);
        form->B_Todos->SetEnabled(false);
    }
    form->Edit_Instrucao->SetText(codigo);
    form->Label_Instrucao->SetCaption(descricao);
    form->ShowModal();
    form.reset();
    F_Instrucao_Titulo = nullptr;
}

}  // namespace vorna::test
