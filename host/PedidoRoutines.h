// The host database's routines that the return order's credit panel calls: the amount of a
// client's orders still pending and the open value of a pre-dated cheque. Their inner working is
// the host's; here each gives the amount a test (or the demo) set for it, 0 when none was set.
#pragma once

namespace vorna {

class TDbConnection;

namespace host {

// VORNA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(client, company, order) and
// VORNA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(cheque, date), with the session table of their amounts.
void RegisterPedidoRoutines(TDbConnection& c);

// The amount PEDIDOS_PENDENTES gives for the client, whatever the company and order.
void SetPedidosPendentes(TDbConnection& c, double cliente, double valor);
// The amount VALOR_ABERTO gives for the cheque, whatever the date.
void SetValorAbertoCheque(TDbConnection& c, double cheque, double valor);

}  // namespace host
}  // namespace vorna
