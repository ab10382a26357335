/*
 * Scripts a user, provokes a refused booking and checks what the exception handler did with it.
 * The script is queued before the event is dispatched, because the modal list blocks until the
 * script closes it. The print goes through a spool folder, whose content is then copied to the
 * result file.
 */
#include "frame/U_ErroDemo.h"

#include <filesystem>
#include <memory>

#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UiDriver.h"

namespace fs = std::filesystem;

namespace vorna {

namespace {

int Inconsistencias() {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("select count(*) N from vorna_fis.inconsistencia_contabilizacao");
    // A count without grouping returns exactly one row, so no check for an empty result is needed.
    q->Open();
    return q->FieldByName("N")->AsInteger();
}

// The booking's block as a screen's handler runs it: the database refuses it.
void Lancamento() {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("BEGIN RAISE_APPLICATION_ERROR(-20000, 'Lançamento contábil recusado: CTB_ONLINE'); END;");
    q->ExecSQL();
}

}  // namespace

void DemonstraInconsistencias(const std::string& pastaSaida) {
    const fs::path spool = fs::path(pastaSaida) / "spool-inconsistencias";
    // Leftovers of an earlier run would otherwise be copied as this run's print.
    fs::remove_all(spool);
    Printer().SetSpoolFolder(spool.string());
    bool listada = false;
    {
        UiDriver usuario;
        usuario.ExpectForm("F_ProcessarContabilizacaoInconsistencia")
            .Do("lê a lista", [&](TCustomForm& f) {
                // Read while the form is open, since the handler deletes it once it closes.
                listada = !static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f).Q_Inconsistencia->IsEmpty();
            })
            .Click("B_Imprime")
            .AnswerPrintDialog(true)
            .PressKey(VK_ESCAPE);
        // The booking's exception has to escape the event here, as that is what brings up the
        // list.
        DispatchEvent(nullptr, Lancamento);
        if (usuario.Failed()) throw Exception(usuario.Failure());
    }
    Printer().Reset();
    if (!listada) throw Exception("A lista de inconsistências não foi exibida");
    if (Inconsistencias() != 0) throw Exception("As inconsistências não foram apagadas");
    for (const auto& e : fs::directory_iterator(spool))
        fs::copy_file(e.path(), fs::path(pastaSaida) / "inconsistencias.pdf", fs::copy_options::overwrite_existing);
    fs::remove_all(spool);
}

}  // namespace vorna
