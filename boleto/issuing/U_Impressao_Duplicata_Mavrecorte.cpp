// The text of a duplicata is a page of 36 lines at fixed positions (blanks count the columns);
// its amount in words runs over three lines of 90 characters.
#include "boleto/issuing/U_Impressao_Duplicata_Mavrecorte.h"

#include <filesystem>
#include <vector>

#include "boleto/issuing/U_Impressao_Duplicata.h"
#include "frame/Extenso.h"
#include "frame/U_FuncoesTexto.h"
#include "host/api/HostNotaFaturada.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/Printers.h"

namespace vorna {

namespace {

constexpr int kLinhasDuplicata = 36;
constexpr const char* kModoCondensado = "\x1B\x0F";   // ESC SI
constexpr const char* kModoNormal = "\x1B\x12";       // ESC DC2

void AbreDuplicatas(TF_Nota_Faturada& f) {
    ReabreConsulta(*f.Q_Impressao_Duplicata,
                   {f.SqlDuplicata, "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0) ",
                    "order by nf.nota_saida"});
}

// Whether the load list of the screen's invoice has invoices: its titles then belong to it.
bool RomaneioTemNotas(TF_Nota_Faturada& f) {
    TQuery& q = *f.Q_Romaneio;
    q.Close();
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(f.Q_Nota_Faturada->FieldByName("SEQUENCIAL_ROMANEIO")->Value());
    q.Open();
    return q.FieldByName("QUANTIDADE")->AsFloat() > 0;
}

std::vector<std::string> LinhasDuplicata(TF_Nota_Faturada& f, TExtenso& extenso) {
    const TQuery& q = *f.Q_Impressao_Duplicata;
    auto texto = [&](const char* coluna) { return q.FieldByName(coluna)->AsString(); };
    const double valor = q.FieldByName("valor")->AsFloat();
    extenso.SetValue(valor);
    f.ValorExtenso = extenso.Text();
    f.LinhaExtenso1 = AnsiUpperCase(Copy(f.ValorExtenso, 1, 90));
    f.LinhaExtenso2 = AnsiUpperCase(Copy(f.ValorExtenso, 91, 90));
    f.LinhaExtenso3 = AnsiUpperCase(Copy(f.ValorExtenso, 181, 90));

    const std::string margem = Espacos(47);
    std::vector<std::string> l(kLinhasDuplicata);
    l[0] = kModoCondensado;
    l[5] = Espacos(90) + texto("data_emissao");
    l[9] = Espacos(38) + FormatFloat("000000", q.FieldByName("nota_saida")->AsFloat()) + Espacos(17) +
           FormatFloat("###,###,##0.00", valor) + Espacos(17) + texto("numero_titulo") + Espacos(9) +
           texto("data_vencimento");
    l[16] = margem + texto("razao_social");
    l[17] = margem + texto("endereco");
    l[18] = margem + TiraEspacos(texto("descricao")) + Espacos(54) + texto("uf");
    l[19] = margem + texto("descricao") + " - " + texto("uf") + Espacos(43) + texto("cep");
    l[20] = margem + texto("endereco");
    l[21] = margem + texto("cgc") + Espacos(43) + texto("inscricao_estadual");
    l[24] = margem + f.LinhaExtenso1;
    l[25] = margem + f.LinhaExtenso2;
    l[26] = margem + f.LinhaExtenso3;
    return l;
}

// Writes the file; the titles printed, in order.
std::vector<Variant> EscreveArquivo(TF_Nota_Faturada& f, TExtenso& extenso) {
    std::vector<Variant> titulos;
    f.ArquivoDuplicata.Rewrite();
    AbreDuplicatas(f);
    if (f.Q_Impressao_Duplicata->IsEmpty() && RomaneioTemNotas(f)) {
        f.SqlDuplicata = f.Q_Duplicata_Romaneio->SQL.Text();
        AbreDuplicatas(f);
    }
    for (TQuery& q = *f.Q_Impressao_Duplicata; !q.Eof(); q.Next()) {
        for (const std::string& linha : LinhasDuplicata(f, extenso)) f.ArquivoDuplicata.WriteLine(linha);
        titulos.push_back(q.FieldByName("sequencial_titulo_receber")->Value());
    }
    f.ArquivoDuplicata.WriteLine(kModoNormal);
    f.ArquivoDuplicata.Close();
    return titulos;
}

}  // namespace

void ImpressaoDuplicataMavrecorte(TF_Nota_Faturada** formulario) {
    TF_Nota_Faturada& f = FormularioNotaFaturada(formulario);
    TExtenso& extenso = ExtensoNotaFaturada(f);
    const std::string arquivo = std::filesystem::absolute("Dup.txt").lexically_normal().string();
    f.ArquivoDuplicata.Assign(arquivo);
    std::vector<Variant> titulos;
    try {
        titulos = EscreveArquivo(f, extenso);
    } catch (...) {
        try {
            f.ArquivoDuplicata.Close();
        } catch (...) {
            // The first error is the one the host hears of.
        }
        throw;
    }
    // The bytes go to the printer unchanged. The titles are marked before the file goes out and
    // the marks kept only once the printer took it: a failure of either prints nothing and marks
    // nothing.
    MarcaDuplicatasEmitidas(titulos, [&] { Printer().PrintFile(arquivo, "Duplicata", -1, true); });
}

}  // namespace vorna
