/*
 * Maps names to functions in two separate tables, one for scripted jobs and one for screens opened
 * for a person. Each table is built on the first call and lives until the program ends, so callers
 * may keep the returned reference.
 */
#include "host/demo/telas/Telas.h"

#include "finance/payables/U_Banco.h"
#include "host/demo/telas/pagar.h"

namespace vorna {

const std::vector<TJobTela>& JobsTelas() {
    // A job missing from this table cannot be found by name, even if it is declared in the header.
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

// The names titulos-pagar and bancos also appear among the jobs, where they run a script instead,
// so the two tables must not be merged into one lookup.
const std::vector<TTelaPessoa>& TelasPessoa() {
    static const std::vector<TTelaPessoa> telas{
        {"titulos-pagar", AbreTitulosPagar},
        {"bancos", AbreCadastroBancos},
    };
    return telas;
}

}  // namespace vorna
