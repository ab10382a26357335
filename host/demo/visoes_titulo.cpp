// The receivable detail's views job, through ex_titulo_receber(1) under a scripted user, on the
// data the jobs before left and host/demo/visoes_titulo: title 1003/1's bordero with a factoring
// company ("Negociação"), and title 1002/3's conversion from 1002/2 ("Conversão"), its agents'
// commission entries ("Comissão") and its cancelled cash receipt ("Hist. Cancelamento Baixa"),
// each read off its tab into visoes-titulo.txt; then title 1002/1's Serasa PEFIN communication
// ("Serasa/PEFIN"), whose boleto "Visualiza" prints from a temporary title and stores in the item
// (boleto-serasa-pefin.pdf, read back from the item).
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr const char* kTituloBordero = "1003/1";
constexpr const char* kTituloConvertido = "1002/3";
constexpr const char* kTituloPefin = "1002/1";
constexpr double kItemPefin = 901;

// The bordero tab's boxes, header and footer, with the captions they stand beside.
struct TCaixa {
    const char* controle;
    const char* rotulo;
};
constexpr TCaixa kBordero[] = {
    {"dbtBorderoSEQUENCIAL_BORDERO", "Borderô"},
    {"dbtBorderoDATA", "Data"},
    {"dbtBorderoCARTEIRA", "Carteira"},
    {"dbtBorderoQTD_TITULOS", "Quantidade Títulos"},
    {"dbtBorderoFACTORING", "Factoring"},
    {"dbtBorderoTAXA", "Taxa"},
    {"dbtBorderoCUSTO_REGISTRO", "Custo Registro"},
    {"dbtBorderoVALOR_BRUTORodape", "Valor Bruto"},
    {"dbtBorderoVALOR_JUROSRodape", "Juros"},
    {"dbtBorderoVALOR_TARIFARodape", "Tarifa"},
    {"dbtBorderoVALOR_LIQUIDORodape", "Valor Líquido"},
};

// The grids of title 1002/3's tabs, by the tab they are on.
struct TGradeAba {
    const char* aba;
    const char* grade;
    std::vector<const char*> colunas;
};
const TGradeAba kGrades[] = {
    {"Conversão", "grdOrigem", {"NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR"}},
    {"Conversão", "grdDestino", {"NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR"}},
    {"Comissão", "grdComissao",
     {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "ESPECIE_COMISSAO", "OPERACAO", "STATUS", "VALOR_BASE", "ALIQUOTA",
      "VALOR_COMISSAO"}},
    {"Hist. Cancelamento Baixa", "grdHistCancelamento", {"DATA_CANCELAMENTO", "USUARIO", "DATA_BAIXA", "VALOR"}},
};
const TGradeAba kGradesPefin[] = {
    {"Serasa/PEFIN", "grdOrigemSerasa", {"NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR"}},
    {"Serasa/PEFIN", "grdBoletoSerasa", {"NUMERO_TITULO", "VALOR_BOLETO", "NUMERO_REMESSA", "USUARIO_FECHAMENTO"}},
};

std::string TextoBordero(const UiDriver& usuario) {
    std::string texto = "Título " + std::string(kTituloBordero) + ", aba \"Negociação\"\n";
    for (const TCaixa& c : kBordero) texto += "  " + std::string(c.rotulo) + ": " + usuario.Seen(c.controle).text + "\n";
    return texto;
}

template <size_t N>
std::string TextoGrades(const UiDriver& usuario, const char* titulo, const TGradeAba (&grades)[N]) {
    std::string texto;
    std::string aba;
    for (const TGradeAba& g : grades) {
        if (g.aba != aba) texto += "\nTítulo " + std::string(titulo) + ", aba \"" + (aba = g.aba) + "\"\n";
        const SeenRecord& grade = usuario.Seen(g.grade);
        texto += "  " + std::string(g.grade) + ":\n";
        for (size_t r = 0; r < grade.rows.size(); ++r) {
            texto += "   ";
            for (const char* coluna : g.colunas) texto += " " + std::string(coluna) + "=" + grade.Cell(r, coluna);
            texto += "\n";
        }
    }
    return texto;
}

// The steps of the tabs' grids: each tab chosen once, its grids read.
template <size_t N>
UiDriver& LeGrades(UiDriver& usuario, const TGradeAba (&grades)[N]) {
    std::string aba;
    for (const TGradeAba& g : grades) {
        if (g.aba != aba) usuario.SelectItem("PageControl1", aba = g.aba);
        usuario.Look(g.grade);
    }
    return usuario;
}

// The PEFIN item's stored boleto into the folder, and what the database kept of it: its typed
// line and whether the temporary title went.
std::string GuardaBoletoPefin(const std::string& pasta) {
    TQuery q;
    Prepara(q, "SELECT I.BOLETO_IMPRESSO, I.LINHA_DIGITAVEL, I.SEQUENCIAL_TITULO_GERADO,\r\n"
               "       (SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER T WHERE T.NUMERO_TITULO = I.NUMERO_TITULO) TITULOS\r\n"
               "  FROM VORNA_FIN.SERASA_PEFIN_ITEM I WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM");
    q.ParamByName("ITEM").SetAsFloat(kItemPefin);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("BOLETO_IMPRESSO")->IsNull())
        throw Exception("O item Serasa PEFIN não guardou o seu boleto");
    WriteFileAtomically(pasta + "boleto-serasa-pefin.pdf", q.FieldByName("BOLETO_IMPRESSO")->AsString());
    return "  boleto guardado no item: linha digitável " + q.FieldByName("LINHA_DIGITAVEL")->AsString() +
           "; título temporário: " + (q.FieldByName("SEQUENCIAL_TITULO_GERADO")->IsNull() ? "nenhum no item" : "ainda no item") +
           ", " + q.FieldByName("TITULOS")->AsString() + " título(s) com o número do item\n";
}

}  // namespace

void VisoesTituloJob(TDemoContext& demo) {
    RunSqlFolder(demo.host.connection, HostDemoFolder() + "/visoes_titulo");
    // The boleto "Visualiza" opens goes to a scratch folder; the one the item stored is read back.
    const TPastaDeTrabalho vistos("boleto-pefin");
    TCopiaDocumentos copia(vistos.Pasta());
    std::string pefin;
    UiDriver usuario;
    AbreTituloReceber(usuario, kTituloBordero).SelectItem("PageControl1", "Negociação");
    for (const TCaixa& c : kBordero) usuario.Look(c.controle);
    LeGrades(AbreTituloReceber(SaiDoTituloSemGravar(usuario, false), kTituloConvertido), kGrades);
    LeGrades(AbreTituloReceber(SaiDoTituloSemGravar(usuario, false), kTituloPefin), kGradesPefin)
        .Click("btnVisualizaBoletoSerasa")
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!");
    NoHost(usuario, "guarda o boleto do item", [&] { pefin = GuardaBoletoPefin(demo.outFolder); });
    SaiDoTituloSemGravar(usuario);
    RodaListaDeTitulos(demo.host.plugin, usuario);

    WriteFileAtomically(demo.outFolder + "visoes-titulo.txt", TextoBordero(usuario) +
                                                               TextoGrades(usuario, kTituloConvertido, kGrades) +
                                                               TextoGrades(usuario, kTituloPefin, kGradesPefin) + pefin);
    demo.index.push_back("visoes-titulo.txt: o que o detalhe do título a receber mostra nas abas \"Negociação\" (o borderô "
                         "do título 1003/1 com uma factoring), \"Conversão\" (o título 1002/3 convertido do 1002/2), "
                         "\"Comissão\" (os lançamentos do agente), \"Hist. Cancelamento Baixa\" (o recebimento cancelado) e "
                         "\"Serasa/PEFIN\" (o comunicado do título 1002/1 e o seu boleto)");
    demo.index.push_back("boleto-serasa-pefin.pdf: o boleto do comunicado Serasa PEFIN do título 1002/1, visualizado na aba "
                         "\"Serasa/PEFIN\" e guardado no item");
    std::printf("visões do título: borderô, conversão, comissão, baixa cancelada e boleto Serasa PEFIN lidos do detalhe\n");
}

}  // namespace vorna
