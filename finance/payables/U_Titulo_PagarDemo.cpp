#include "finance/payables/U_Titulo_PagarDemo.h"

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/base/Variant.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

TTituloPagarDemo::TTituloPagarDemo(double titulo) {
    lista = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = lista.get();
    lista->AbreTitulo(titulo);
    if (lista->Q_TituloPagar->Eof()) throw Exception("Título a pagar " + FloatToStr(titulo) + " não cadastrado");
    detalhe = F_Titulo_Pagar_Detalhe;
    // As the detail holds a title shown for change: its modality buttons work on such a title.
    lista->Q_TituloPagar->Edit();
}

TTituloPagarDemo::~TTituloPagarDemo() = default;

namespace {

// One line per row of the grid: company, key, kind, number, supplier, due date, value, state.
std::string TextoGrade(TDBGrid& grade) {
    std::string texto = "Títulos a Pagar: todas as situações\n";
    const int linhas = grade.DataSource()->DataSet()->RecordCount();
    for (int r = 1; r <= linhas; ++r) {
        for (int c : {0, 1, 2, 3, 5, 6, 8, 9, 15}) texto += grade.CellText(r, c) + (c == 15 ? "\n" : " | ");
    }
    return texto + std::to_string(linhas) + " títulos\n";
}

// The title's number as stored.
std::string NumeroGravado(double titulo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO");
    q.ParamByName("TITULO").SetAsFloat(titulo);
    q.Open();
    return q.IsEmpty() ? "" : q.Fields().Fields(0)->AsString();
}

}  // namespace

void TitulosPagarDemo(const std::string& pastaSaida) {
    auto lista = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = lista.get();
    const std::string pdf = pastaSaida + "/titulos-pagar.pdf";
    const std::string recibos = pastaSaida + "/recibo-pagar.pdf";
    UiDriver usuario;
    usuario.Check("CheckBox2", true)
        .Check("CheckBox3", true)
        .Click("B_Pesquisa")
        .Do("grava a lista", [&](TCustomForm& f) {
            WriteFileAtomically(pastaSaida + "/titulos-pagar.txt", TextoGrade(*dynamic_cast<TF_Titulo_Pagar&>(f).DBGrid1));
        })
        .Click("B_Print")
        .ExpectForm("F_Preview")
        .Do("grava a listagem", [&](TCustomForm& f) {
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf)) throw Exception("Listagem não gravada: " + pdf);
        })
        .Click("B_Sair")
        .Do("abre o título 9301", [&](TCustomForm& f) {
            if (!dynamic_cast<TF_Titulo_Pagar&>(f).Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(9301)))
                throw Exception("Título a pagar 9301 não listado");
        })
        .Click("B_Altera")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "NF-9301 Revisão")
        .Focus("DBEdit2")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar")
        .Do("grava o número", [&](TCustomForm&) {
            WriteFileAtomically(pastaSaida + "/titulo-pagar-detalhe.txt",
                                "Título a pagar 9301 alterado pelo detalhe: número gravado \"" + NumeroGravado(9301) + "\"\n");
        })
        .Do("marca os títulos liquidados 9303 e 9304", [&](TCustomForm& f) {
            TF_Titulo_Pagar& l = dynamic_cast<TF_Titulo_Pagar&>(f);
            l.DBGrid1->SelectedRows().Clear();
            for (int titulo : {9303, 9304}) {
                if (!l.Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant(titulo)))
                    throw Exception("Título a pagar " + std::to_string(titulo) + " não listado");
                l.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
            }
        })
        .Click("B_Recibo")
        .ExpectForm("F_Preview")
        .Do("grava os recibos", [&](TCustomForm& f) {
            if (!dynamic_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(recibos))
                throw Exception("Recibos não gravados: " + recibos);
        })
        .Click("B_Sair")
        .ExpectForm("F_Titulo_Pagar")
        .Click("B_Sair");
    lista->ShowModal();
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception("Demonstração interrompida: " + usuario.Trail());
}

}  // namespace vorna
