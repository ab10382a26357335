// The boleto lines job: the boleto service form fills each open collection title as the
// generation does (its bank's agency, a new nosso número, the title's texts) and the job writes
// what it filled, title by title (boleto-linhas.txt). The form has no screen of its own: the job
// drives its filling routines, as a receivable screen calling it does, through a subclass.
#include <cstdio>
#include <fstream>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "host/demo/telas/ServicoBoleto.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

class TLinhasBoleto : public TF_eDocImpressaoBoleto {
public:
    int Escreve(std::ostream& out) {
        SelecionaTitulosBoleto(false);
        AbreConsultaBoleto("M", 0, Date());
        if (Q_Impressao_Boleto_Laser->IsEmpty()) throw Exception("Não há boletos a serem impressos!");
        AbreParametrosEmpresa();
        int titulos = 0;
        for (; !Q_Impressao_Boleto_Laser->Eof(); Q_Impressao_Boleto_Laser->Next(), ++titulos) {
            AbreAgenciaBoleto();
            NumeroBoletoTitulo = GerarNossoNumero();
            const TTextosBoleto t = PreencheTituloBoleto(0);
            out << "Título " << Q_Impressao_Boleto_Laser->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString()
                << ", nosso número " << NumeroBoletoTitulo << "\n";
            out << "Linha digitável: " << t.LinhaDigitavel << "\n";
            for (size_t i = 0; i < t.LinhasInstrucao.size(); ++i)
                out << "Linha " << i + 1 << ": " << t.LinhasInstrucao[i] << "\n";
            out << "\n";
        }
        return titulos;
    }
};

}  // namespace

void LinhasBoletoJob(TDemoTela& demo) {
    const std::string arquivo = demo.outFolder + "boleto-linhas.txt";
    std::ofstream out(arquivo, std::ios::binary);
    if (!out) throw EInOutError("Não foi possível gravar " + arquivo);
    TLinhasBoleto form;
    form.Escreve(out);
    out.close();
    if (!out) throw EInOutError("Não foi possível gravar " + arquivo);
    demo.index.push_back("boleto-linhas.txt: nosso número, linha digitável e linhas de instrução dos títulos a receber");
    std::printf("boletos dos títulos: nosso número, linha digitável e linhas de instrução gravados\n");
}

}  // namespace vorna
