// The listing job: the demo company given a logo (a dark blue block with a lighter band), then
// the frame's listing report built from a grid of the session's banks, as a screen's print
// button builds it, written to listagem-bancos.pdf.
#include <cstdio>
#include <string>

#include "frame/forms/U_Listagem5.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/ui/DBGrids.h"

namespace vorna {

namespace {

std::string LogoDemo() {
    TBitmap logo(160, 48);
    logo.Clear(0x7A3D12);
    logo.FillRect(0, 30, 160, 8, 0xD8A040);
    logo.FillRect(12, 8, 16, 16, 0xFFFFFF);
    return logo.SaveToBytes();
}

}  // namespace

void ListagemJob(TDemoTela& demo) {
    auto logo = demo.connection.Prepare(
        "update VORNA_FIS.EMPRESA set LOGOTIPO = :logo where CODIGO_EMPRESA = VORNA.PKG_VORNA.GET_EMPRESA");
    logo->Bind(1, DbValue::FromBlob(LogoDemo()));
    logo->Step();
    TQuery bancos;
    bancos.SetDatabaseName("Data_Base");
    bancos.SQL.SetText("select CODIGO_BANCO, NOME from VORNA_FIN.BANCO order by CODIGO_BANCO");
    bancos.Open();
    TDataSource fonte;
    fonte.SetDataSet(&bancos);
    TDBGrid grade;
    grade.SetDataSource(&fonte);
    grade.AddColumn("CODIGO_BANCO", "Código").Width = 60;
    grade.AddColumn("NOME", "Nome do Banco").Width = 400;
    TF_Listagem5 listagem;
    listagem.QRLabel1->Caption = "Listagem de Bancos";
    listagem.CriaRelatorio(&grade);
    if (!listagem.ExportToPDF(demo.outFolder + "listagem-bancos.pdf")) throw Exception("A listagem de bancos não gerou nenhuma página");
    demo.index.push_back("listagem-bancos.pdf: listagem dos bancos com o logotipo da empresa");
    std::printf("listagem: listagem-bancos.pdf gravada\n");
}

}  // namespace vorna
