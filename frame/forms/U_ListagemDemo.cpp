/*
 * Prints the bank list without any screen: a query feeds a grid made in memory, and the listing
 * takes its columns from that grid.
 */
#include "frame/forms/U_ListagemDemo.h"

#include "frame/forms/U_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"

namespace vorna {

bool ListagemBancosDemo(const std::string& pdfFile) {
    TQuery bancos;
    bancos.SetDatabaseName("Data_Base");
    bancos.SQL.SetText("select CODIGO_BANCO, NOME from VORNA_FIN.BANCO order by CODIGO_BANCO");
    bancos.Open();
    TDataSource source;
    source.SetDataSet(&bancos);
    TDBGrid grid;
    grid.SetDataSource(&source);
    grid.AddColumn("CODIGO_BANCO", "Código").Width = 60;
    grid.AddColumn("NOME", "Nome do Banco").Width = 400;
    TF_Listagem5 listagem;
    listagem.QRLabel1->Caption = "Listagem de Bancos";
    // The query is already open here, because column alignment depends on finding its fields.
    listagem.CriaRelatorio(&grid);
    return listagem.ExportToPDF(pdfFile);
}

}  // namespace vorna
