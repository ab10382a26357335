/*
 * Finds the parameter row of the current company and workstation and carries its reader columns
 * over to a serial port object. AbreParametroLeitor has to run first, because
 * AplicaParametroLeitor reads whatever row the dataset stands on. Nothing here opens the port
 * itself.
 */
#include "frame/LeitorSerial.h"

#include <string>
#include <string_view>

#include "frame/U_Funcoes.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/serial/ComPort.h"

namespace vorna {

namespace {

constexpr const char* kParametroBalanca =
    "SELECT /*PRG #6018 */ *\r\n"
    "  FROM VORNA_PCP.PARAMETRO_BALANCA\r\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\r\n"
    "   AND ESTACAO = :ESTACAO";

constexpr int kVelocidades[] = {2400, 4800, 9600, 14400, 19200, 38400};

// The texts the parameter screen writes, compared exactly (case and accents as they stand).
struct TParidade {
    std::string_view texto;
    TParity paridade;
};
constexpr TParidade kParidades[] = {
    {"Nenhum", TParity::None}, {"Par", TParity::Even}, {"Ímpar", TParity::Odd}, {"Marca", TParity::Mark}};

struct TFluxo {
    std::string_view texto;
    TFlowControl fluxo;
};
constexpr TFluxo kFluxos[] = {
    {"Nenhum", TFlowControl::None}, {"Hardware", TFlowControl::RtsCts}, {"Software", TFlowControl::XonXoff}};

// A column the row lacks and a null one both come back as nullptr, so callers need one test for
// "no value".
const TField* Campo(const TDataSet& d, const char* nome) {
    const TField* f = d.FindField(nome);
    return f && !f->IsNull() ? f : nullptr;
}

std::string Texto(const TDataSet& d, const char* nome) {
    const TField* f = Campo(d, nome);
    return f ? f->AsString() : "";
}

}  // namespace

void AbreParametroLeitor(TQuery& consulta) {
    consulta.Close();
    consulta.SQL.SetText(kParametroBalanca);
    consulta.ParamByName("CODIGO_EMPRESA").SetAsInteger(static_cast<int>(RetornaEmpresaAtual().AsDouble()));
    // Oracle compares the text exactly, so a row is found only when its ESTACAO is stored in upper
    // case.
    consulta.ParamByName("ESTACAO").SetAsString(AnsiUpperCase(RetornaNomeEstacao()));
    consulta.Open();
}

void AplicaParametroLeitor(TComPort& porta, const TDataSet& d) {
    porta.Port = Texto(d, "PORTA_LEITOR");
    if (const TField* f = Campo(d, "BITS_SEGUNDOS_LEITOR")) {
        const double v = f->AsFloat();
        // A listed speed such as 9600 is set; 9601, or a null column, leaves BaudRate untouched.
        for (int velocidade : kVelocidades)
            if (v == velocidade) porta.BaudRate = velocidade;
    }
    if (const TField* f = Campo(d, "BITS_DADOS_LEITOR")) {
        const double v = f->AsFloat();
        if (v == 5 || v == 6 || v == 7 || v == 8) porta.DataBits = static_cast<int>(v);
    }
    const TField* parada = Campo(d, "BITS_PARADA_LEITOR");
    // Null counts as 0 and so ends as two stop bits, unlike a null speed, which changes nothing.
    // Both 1 and 1.5 are exact in a double, so == is reliable.
    const double p = parada ? parada->AsFloat() : 0;
    porta.StopBits = p == 1 ? TStopBits::One : p == 1.5 ? TStopBits::OneAndHalf : TStopBits::Two;
    const std::string paridade = Texto(d, "PARIDADE_LEITOR");
    // Space is set beforehand and stays unless a name matches; flow control below has no such
    // default.
    porta.Parity = TParity::Space;
    for (const TParidade& c : kParidades)
        if (paridade == c.texto) porta.Parity = c.paridade;
    const std::string fluxo = Texto(d, "CONTROLE_FLUXO_LEITOR");
    for (const TFluxo& c : kFluxos)
        if (fluxo == c.texto) porta.FlowControl = c.fluxo;
}

}  // namespace vorna
