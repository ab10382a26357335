#include "host/demo/telas/Telas.h"

namespace vorna {

const std::vector<TJobTela>& JobsTelas() {
    static const std::vector<TJobTela> jobs{
        {"liquidacao", LiquidacaoJob},
        {"cheques", ChequesJob},
        {"conversao", ConversaoJob},
        {"instrucoes", InstrucoesJob},
        {"modalidade", ModalidadeJob},
        {"custos", CustosJob},
        {"titulos-pagar", TitulosPagarJob},
        {"bancos", BancosJob},
        {"listagem", ListagemJob},
        {"notificacoes", NotificacoesJob},
        {"inconsistencias", InconsistenciasJob},
        {"transferencia-caixas", TransferenciaCaixasJob},
        {"pedido-devolucao", PedidoDevolucaoJob},
        {"motivos-aprovacao", MotivosAprovacaoJob},
        {"linhas-boleto", LinhasBoletoJob},
        {"homologacao", HomologacaoJob},
        {"geracao-boletos", GeracaoBoletosJob},
        {"recebimentos", RecebimentosJob},
        {"cheque-leitor-teclado", ChequeTecladoJob},
        {"modalidade-leitor", ModalidadeLeitorJob},
        {"pedido-composicao", PedidoComposicaoJob},
    };
    return jobs;
}

}  // namespace vorna
