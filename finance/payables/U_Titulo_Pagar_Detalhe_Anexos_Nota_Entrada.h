// The attachments of an incoming invoice and of the payable titles that pay it (directly, through
// its due-date rows, or through a livestock settlement), listed for the payable title detail; a
// click on a file name opens that file from the table it is stored in.
#pragma once

#include "frame/forms/C_Form.h"

namespace vorna {

class TcxGrid;
class TcxGridColumn;
class TDataSource;
class TQuery;
class Variant;

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, TF_Single_Form)
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* owner = nullptr);

    // TIPO ("N" the invoice's, "T" a title's), ORIGEM, ID_ANEXO, DESCRICAO, NOME_ARQUIVO.
    TQuery* Q_NotaEntradaAnexos;
    TDataSource* DS_NotaEntradaAnexos;
    TcxGrid* cxGrid1;
    TcxGridColumn* cxGrid1DBTableView1ORIGEM;
    TcxGridColumn* cxGrid1DBTableView1DESCRICAO;
    TcxGridColumn* cxGrid1DBTableView1NOME_ARQUIVO;

    // Opens the list of the invoice's attachments; false when it has none.
    bool AbreNota(const Variant& sequencialNotaEntrada);
    void cxGrid1DBTableView1NOME_ARQUIVOPropertiesStartClick(TObject* sender);
};

}  // namespace vorna
