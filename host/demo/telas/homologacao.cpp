// The boleto homologation job, on the demo data's two pairs of account 341 and species: species 2
// stores its settings and is then homologated outside the library, as an administrator does, and
// its bank's place of payment changes; species 1 stays in homologation. The boleto service form
// checks a title of each as the generation does up to its homologation check (through a
// subclass: the form has no screen of its own): species 1's snapshot is stored, species 2's
// changed setting found, and the divergence report printed from its preview
// (divergencias-homologacao.pdf).
#include <cstdio>
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "host/demo/Roteiro.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The service form driven as the batch generation drives it up to the check of one title.
class THomologacao : public TF_eDocImpressaoBoleto {
public:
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
    return static_cast<int>(NumeroDoBanco("select count(1) qtde from VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"));
}

// The title checked, every box answered OK; the divergences then stored, whose report is printed
// when there are any.
int Verifica(int titulo, const std::string& pasta) {
    {
        UiDriver usuario;
        usuario.AnswerRemaining(mbOK);
        THomologacao form;
        form.Verifica(titulo);
    }
    const int divergencias = ContaDivergencias();
    if (divergencias > 0) {
        TSpoolImpressora impressora(pasta + ".impressora-homologacao");
        UiDriver usuario;
        ImprimePrevia(usuario, impressora, pasta + "divergencias-homologacao.pdf");
        MostraDivergenciaHomologacao();
        FimDoRoteiro(usuario, "O relatório de divergências");
    }
    return divergencias;
}

}  // namespace

void HomologacaoJob(TDemoTela& demo) {
    Verifica(5005, demo.outFolder);
    demo.connection.Execute("update VORNA_FIN.HOMOLOGACAO_BOLETO set HOMOLOGADO = 1 where ID_HOMOLOGACAO_BOLETO = 2");
    demo.connection.Execute(
        "update VORNA_FIN.BANCO set LOCAL_PAGAMENTO = 'PAGÁVEL PREFERENCIALMENTE NO ITAÚ' where CODIGO_BANCO = 341");
    Verifica(5001, demo.outFolder);
    const int divergencias = Verifica(5005, demo.outFolder);
    if (divergencias == 0) throw Exception("A demonstração da homologação de boletos não achou a divergência");
    demo.index.push_back("divergencias-homologacao.pdf: divergências da homologação de boletos (conta 4567, espécie 2, " +
                         std::to_string(divergencias) + " campo(s) alterado(s))");
    std::printf("homologação de boletos: espécie 1 em homologação, espécie 2 homologada com %d divergência(s)\n",
                divergencias);
}

}  // namespace vorna
