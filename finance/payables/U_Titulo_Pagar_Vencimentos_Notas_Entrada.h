// The due dates of an incoming invoice: the payable titles that pay it, those that point at it
// without a due-date row of their own and those its due-date rows list, with what is open and
// what was settled of each.
#pragma once

#include "frame/forms/C_Form5.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBGrid;
class TQuery;

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    VORNA_CLASS(TF_Titulo_Pagar_Vencimentos_Notas_Entrada, TF_Single_Form5)
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* owner = nullptr);

    TQuery* Q_VencimentosNotaEntrada;
    TDataSource* DS_VencimentosNotaEntrada;
    TDBGrid* DBGrid1;
    int pb_Sequencial_Nota_Entrada = 0;   // the invoice, set before the showing

    void FormShow(TObject* sender);
    void Q_VencimentosNotaEntradaBeforeOpen(TDataSet* dataSet);
    void Q_VencimentosNotaEntradaAfterOpen(TDataSet* dataSet);
};

}  // namespace vorna
