// The host's returns-of-goods screen as the library's screens see it: the open-titles query whose
// text the settlement screen takes in returns mode, and the return context (the return being
// processed) that the returns assistant and the instruction screen read.
#pragma once
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TClientDataSet;
class TQuery;

// The return being processed, filled by the host before the assistant runs; id_devolucao_pedido,
// assistente_concluido and marca_assistente are written back by the assistant.
struct ContextoDevolucao {
    int tipo_operacao = 0;      // 0..8, "Devolução" .. "Devolução com Abatimento Outra Venda"
    int parcial_integral = 0;   // 0 "Parcial", 1 "Integral"
    bool quebra_peso = false;
    double codigo_empresa = 0;
    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    double pedido_agrupado = 0;
    double codigo_cliente = 0;
    double codigo_fornecedor = 0;
    double valor_devolucao = 0;
    double sequencial_transportadora = 0;
    std::string placa_veiculo;
    std::string numero_lacre;
    double id_devolucao_pedido = 0;
    bool assistente_concluido = false;
    int marca_assistente = 0;
    // The returned items, one row per product, with a cursor (owned by the screen).
    TClientDataSet* itens_devolucao = nullptr;
    TClientDataSet* parametros_financeiro = nullptr;    // one row
    TClientDataSet* comissao_representante = nullptr;   // one row
    std::string sql_titulos_pedido;
    std::string sql_titulos_abertos;

    // Takes the current returned item out of the return (nothing when there is none).
    void RemoveItemDevolucao();
};

class TF_DevolucaoMercadoria : public TForm {
    VORNA_CLASS(TF_DevolucaoMercadoria, TForm)
public:
    explicit TF_DevolucaoMercadoria(TComponent* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    // The open titles with fine, interest and updated value at :DATA_BASE, for :EMPRESA and
    // :LOCAL (0 = every one).
    TQuery* Q_Titulo_Aberto;
    ContextoDevolucao contexto;

    // Takes the current returned item out of the return.
    void RemoveItemDevolucao() { contexto.RemoveItemDevolucao(); }
    // Shows the returns assistant modally: the first form named F_DevolucaoMercadoriaAssistente
    // (the receivable detail creates one hidden); raises when there is none.
    int MostraAssistente();

private:
    void PreparaContexto();
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

// The host's returns screen among the application's forms (found by its name), or nullptr.
TF_DevolucaoMercadoria* TelaDevolucaoAberta();

}  // namespace vorna
