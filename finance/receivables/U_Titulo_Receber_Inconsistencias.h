// The inconsistency list of a receivable title: the reasons the list's boleto batch recorded for
// not producing the title's boleto, one message a row in the order written. Read-only: a later
// batch that takes the title up again deletes them first.
#pragma once
#include "frame/forms/C_DetailGrid7.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TQuery;
class TcxGrid;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridLevel;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    VORNA_CLASS(TF_Titulo_Receber_Inconsistencias, TCF_DetailGrid7)
public:
    explicit TF_Titulo_Receber_Inconsistencias(TComponent* owner = nullptr);

    // ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM of :sequencial_titulo_receber.
    TQuery* Q_Inconsistencias;
    TDataSource* DS_Inconsistencias;
    TcxGrid* grdInconsistencias;
    TcxGridLevel* lvlInconsistencias;
    TcxGridDBBandedTableView* viewInconsistencias;
    TcxGridDBBandedColumn* viewInconsistenciasMENSAGEM;

    // The rows of the receivable list's current title.
    void FormShow(TObject* sender);
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;

// Deletes the title's inconsistency rows (a batch taking the title up again); no transaction of
// its own, database errors pass.
void ExcluiInconsistenciasTitulo(double sequencial_titulo_receber);

}  // namespace vorna
