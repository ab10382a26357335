/*
 * Plays a whole title conversion through the user interface and then checks what it stored. Two
 * queries frame the script: one picks the open titles to convert, the other reads back the titles
 * that replaced them. The UiDriver script is built first and handed to Liquida, and only after
 * that call do the database checks and the report run. Nothing is passed from the form to the
 * report except keys re-read from the conversion items. A missing precondition or result raises an
 * exception, so a returned path means the export succeeded.
 */
#include "finance/receivables/U_Recebimento_Titulo_ConversaoDemo.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/U_Recebimento_TituloDemo.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// Typed into Edit3 before b_baixar; the script then expects the conversion form to open, so the
// two must stay in step.
constexpr const char* kTipoConversao = "5";

// The first two open titles of the first client of the company that has two.
std::vector<double> TitulosDeUmCliente(double empresa) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT V.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO V\r\n"
                  " WHERE V.CODIGO_EMPRESA = :empresa AND V.CODIGO_EMPRESA_LOCAL = :empresa AND V.VALOR_ABERTO > 0\r\n"
                  "   AND V.CODIGO_CLIENTE = (SELECT MIN(A.CODIGO_CLIENTE) FROM VORNA_FIN.V_TITULO_RECEBER_ABERTO A\r\n"
                  "                            WHERE A.CODIGO_EMPRESA = :empresa AND A.CODIGO_EMPRESA_LOCAL = :empresa\r\n"
                  "                              AND A.VALOR_ABERTO > 0\r\n"
                  "                            GROUP BY A.CODIGO_CLIENTE HAVING COUNT(*) >= 2)\r\n"
                  " ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.Open();
    std::vector<double> chaves;
    // Stops at two keys even when the client has more open titles; with fewer it returns what it
    // found and the caller refuses it.
    for (; !q.Eof() && chaves.size() < 2; q.Next()) chaves.push_back(q.Fields().Fields(0)->AsFloat());
    return chaves;
}

// The destination titles of the latest conversion of the origin title.
std::vector<double> Destinos(double origem) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // MAX over no rows is null and matches nothing, so an origin title that was never converted
    // gives an empty list.
    q.SQL.SetText("SELECT D.SEQUENCIAL_TITULO_DESTINO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER D\r\n"
                  " WHERE D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL\r\n"
                  "   AND D.SEQUENCIAL_CONVERSAO = (SELECT MAX(O.SEQUENCIAL_CONVERSAO) FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER O\r\n"
                  "                                  WHERE O.SEQUENCIAL_TITULO_ORIGEM = :origem)\r\n"
                  " ORDER BY D.SEQUENCIAL_ITEM_CONVERSAO");
    q.ParamByName("origem").SetAsFloat(origem);
    q.Open();
    std::vector<double> chaves;
    for (; !q.Eof(); q.Next()) chaves.push_back(q.Fields().Fields(0)->AsFloat());
    return chaves;
}

// Reads the global form pointer at each call, so it may be used only in steps that come after the
// conversion form has appeared.
TQuery& Destino() { return *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino; }

}  // namespace

std::string ConversaoDemo(const std::string& pastaSaida) {
    const std::string arquivo = pastaSaida + "/nota-promissoria.pdf";
    const Variant empresa = RetornaEmpresaAtual();
    const std::vector<double> origens = TitulosDeUmCliente(empresa.IsNull() ? 0 : empresa.AsDouble());
    // Checked before any control is touched, because the row selection below needs both titles in
    // the grid.
    if (origens.size() < 2) throw Exception("A demonstração não tem dois títulos abertos de um cliente para converter");
    const std::string vence1 = FormatDateTime("dd/mm/yyyy", Date() + 30);
    const std::string vence2 = FormatDateTime("dd/mm/yyyy", Date() + 60);
    UiDriver usuario;
    for (double c : origens) usuario.SetText("Edit1", FloatToStr(c)).Focus("Edit3");
    usuario.SetText("Edit3", kTipoConversao)
        .Focus("Edit1")
        .SelectRow("DBGrid3", 1)
        .SelectRow("DBGrid3", 2, ssCtrl)
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Conversao")
        .Click("b_adiciona")
        .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
        .Do("half of the total",
            [](TCustomForm&) {
                TField* valor = Destino().FieldByName("VALOR");
                // Multiplying by 50 and dividing by 100 halves the amount and rounds it to the
                // cent: 250.30 gives 12515, then 125.15. The second title keeps its proposed
                // value, which is the remainder, so both still add up to the origin total.
                valor->SetAsFloat(std::round(valor->AsFloat() * 50) / 100);
            })
        .SetText("DBDateVencimentoOriginal", vence1)
        .Focus("DBEditNumeroBanco")
        .Click("B_Grava")
        .Click("b_adiciona")
        .SetText("DBDateVencimentoOriginal", vence2)
        .Focus("DBEditNumeroBanco")
        .Click("B_Grava")
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Liquida(usuario);
    // One origin title is enough to find the conversion, since both were converted together.
    const std::vector<double> destinos = Destinos(origens[0]);
    if (destinos.size() != 2) throw Exception("A conversão da demonstração não gravou os dois títulos novos");
    // The list is emptied first so that keys left from an earlier report do not join these two.
    LimpaClausulaIn(0);
    for (double d : destinos) InsereClausulaIn(0, Variant(static_cast<long long>(d)));
    TF_RRelatorioNotaPromissoria nota;
    // Closed and reopened so that the query runs after the list of keys has been filled.
    nota.Q_Relatorio->Close();
    nota.Q_Relatorio->Open();
    if (!nota.ExportToPDF(arquivo)) throw Exception("As notas promissórias da demonstração não geraram página");
    return arquivo;
}

}  // namespace vorna
