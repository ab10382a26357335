#include "boleto/issuing/U_EdocImpressaoBoletoDemo.h"

#include <fstream>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

// The service form driven the way the generation drives it, title by title.
class TBoletoDemo : public TF_eDocImpressaoBoleto {
public:
    int Escreve(std::ostream& out) {
        SelecionaTitulos();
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

private:
    // Key list 10 with every open title of a collection species.
    static void SelecionaTitulos() {
        LimpaClausulaIn(10);
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT t.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.TITULO_RECEBER t\r\n"
                      "  JOIN VORNA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
                      " WHERE t.DATA_BAIXA IS NULL AND e.TIPO = 'CO'");
        for (q.Open(); !q.Eof(); q.Next()) InsereClausulaIn(10, q.Fields()[0]->Value());
    }
};

}  // namespace

int LinhasBoletoDemo(const std::string& outFolder) {
    std::ofstream out(outFolder + "/boleto-linhas.txt", std::ios::binary);
    if (!out) throw EInOutError("Não foi possível gravar " + outFolder + "/boleto-linhas.txt");
    TBoletoDemo form;
    return form.Escreve(out);
}

}  // namespace vorna
