/*
 * Runs the homologation check for one title under scripted answers and saves a report when it
 * finds differences. The service form is taken through its steps up to the check, whose result is
 * then read back by counting rows in the divergence table. That count decides whether the report
 * is shown and exported, and is also the return value.
 */
#include "boleto/issuing/U_ValidacaoHomologacaoBoletoDemo.h"

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The service form driven as the batch generation drives it up to the check of one title.
class THomologacaoDemo : public TF_eDocImpressaoBoleto {
public:
    // The order matters: the boleto query must be open before its fields are read, and the fill
    // must precede the check, which reads the texts the fill keeps on the form.
    void Verifica(int titulo) {
        ImpressaoBoletoPelaTelaTituloReceber = true;
        LimpaClausulaIn(10);
        InsereClausulaIn(10, Variant(titulo));
        AbreConsultaBoleto("M", 0, Date());
        if (Q_Impressao_Boleto_Laser->IsEmpty()) throw Exception("Não há boletos a serem impressos!");
        AbreParametrosEmpresa();
        AbreAgenciaBoleto();
        // The nosso número the title already has, or its first one.
        NumeroBoletoTitulo = Q_Impressao_Boleto_Laser->FieldByName("NUMERO_TITULO_BANCO")->AsString();
        if (NumeroBoletoTitulo.empty()) NumeroBoletoTitulo = GerarNossoNumero();
        PreencheTituloBoleto(0);
        ValidaHomologacaoBoleto(*this);
    }
};

int ContaDivergencias() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("select count(1)qtde from VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    q.Open();
    return q.Fields()[0]->AsInteger();
}

void GravaRelatorio(const std::string& pdf) {
    // Set by the scripted step while the preview is showing, so it is tested after the report call
    // returns.
    bool gravado = false;
    UiDriver usuario;
    usuario.ExpectForm("F_Preview")
        .Do("grava as páginas em PDF",
            [&](TCustomForm& f) { gravado = static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf); })
        .Click("B_Sair");
    MostraDivergenciaHomologacao();
    if (!gravado || usuario.StepsLeft() != 0) throw Exception("O relatório de divergências não foi gravado:\n" + usuario.Trail());
}

}  // namespace

int HomologacaoBoletoDemo(const std::string& outFolder, int titulo) {
    {
        // The block destroys this driver and the form before GravaRelatorio sets up its own
        // driver.
        UiDriver usuario;
        usuario.AnswerRemaining(mbOK);
        THomologacaoDemo form;
        form.Verifica(titulo);
    }
    const int divergencias = ContaDivergencias();
    if (divergencias > 0) GravaRelatorio(outFolder + "/divergencias-homologacao.pdf");
    return divergencias;
}

}  // namespace vorna
