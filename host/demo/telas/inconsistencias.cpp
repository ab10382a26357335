// The accounting inconsistency job: the inconsistencies the host's booking finds are written,
// then a screen's handler runs a booking that the database refuses (CTB_ONLINE); the library's
// error handling shows their list, which the user prints (inconsistencias.pdf, out of the demo's
// printer) and closes, and the list is emptied.
#include <cstdio>
#include <string>

#include "host/HostRoutines.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

int Inconsistencias() {
    return static_cast<int>(NumeroDoBanco("select count(*) N from vorna_fis.inconsistencia_contabilizacao"));
}

// The booking's block as a screen's handler runs it: the database refuses it.
void Lancamento() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("BEGIN RAISE_APPLICATION_ERROR(-20000, 'Lançamento contábil recusado: CTB_ONLINE'); END;");
    q.ExecSQL();
}

}  // namespace

void InconsistenciasJob(TDemoTela& demo) {
    const double data = EncodeDate(2025, 3, 10);
    host::AddInconsistencia(demo.connection, {1, data, "NF-1001", "NF", "1001", "Conta contábil não encontrada para o CFOP 5102"});
    host::AddInconsistencia(demo.connection, {1, data, "NF-1002", "NF", "1002", "Centro de custo obrigatório para a conta 3.1.01"});
    {
        TSpoolImpressora impressora(demo.outFolder + ".impressora-inconsistencias");
        UiDriver usuario;
        usuario.ExpectForm("F_ProcessarContabilizacaoInconsistencia")
            .Look("cxGrid1")
            .Click("B_Imprime")
            .AnswerPrintDialog(true)
            .PressKey(VK_ESCAPE);
        DispatchEvent(nullptr, Lancamento);
        FimDoRoteiro(usuario, "A lista de inconsistências");
        if (usuario.Seen("cxGrid1").rows.empty()) throw Exception("A lista de inconsistências não foi exibida");
        impressora.Guarda(demo.outFolder + "inconsistencias.pdf");
    }
    if (Inconsistencias() != 0) throw Exception("As inconsistências não foram apagadas");
    demo.index.push_back("inconsistencias.pdf: inconsistências de um lançamento contábil recusado (CTB_ONLINE)");
    std::printf("inconsistências: lista exibida, impressa e apagada\n");
}

}  // namespace vorna
