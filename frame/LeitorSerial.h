// The serial readers of a workstation (the cheque reader of the receipts, the bar-code reader of
// the payment modality editor) are set up from one row of VORNA_PCP.PARAMETRO_BALANCA per company
// and workstation. Both read it with the same query and map its columns onto the port with the
// same table, here.
#pragma once

namespace vorna {

class TComPort;
class TDataSet;
class TQuery;

// Closes the query, gives it the parameter row's text and opens it for the session's company
// and the upper-case workstation name.
void AbreParametroLeitor(TQuery& consulta);

// Sets, in this order, the port name, speed, data bits, stop bits, parity and flow control of the
// port from the current row. Values outside each column's accepted ones leave speed, data bits
// and flow control as they were; stop bits other than exactly 1 or 1.5 give two, a parity text
// other than the four names gives space parity.
void AplicaParametroLeitor(TComPort& porta, const TDataSet& parametro);

}  // namespace vorna
