// The steps every return processor shares: empty the host's result rows, read the file, hand the
// header and each line to the layout's parser, look each payment's item up, post its row, and set
// the screen's caption, scheduling flag and processing button as the parser says.
#pragma once
#include <functional>
#include <string>

#include "banking/returns/U_ArquivoRetorno.h"
#include "banking/returns/U_RegistroRetorno.h"

namespace vorna {

class TF_Processar_Retorno;

// What a parser reads and sets of the screen; the processor copies it to the form.
struct TEstadoTela {
    int confirmacaoAgendamento = 0;
    std::string label8;
    bool processa = false;
};

// A layout's pure reader: no database, no form.
class TLeitorRetorno {
public:
    virtual ~TLeitorRetorno() = default;
    // Before the file is read.
    virtual void Inicio(TEstadoTela& tela) {}
    // Whether the first line is taken before the loop.
    virtual bool TemCabecalho() const { return false; }
    // The first line (empty when the file has none); false refuses the file as a remittance. A
    // header flag that does not convert raises the conversion error.
    virtual bool Cabecalho(const TLinha& linha, TEstadoTela& tela) { return true; }
    // A count of the parser's that must stay below the file's line count less two for the loop
    // to go on; -1 when only the file's end stops it.
    virtual int Contados() const { return -1; }
    // Whether the line that the bound leaves unread, the file's last, is the trailer. A line that
    // is neither the trailer nor blank is a record of a file cut short: it is read too, and the
    // reading says so (TFimLeitura::semTrailer).
    virtual bool Trailer(const TLinha& linha) const { return true; }
    // One line: true when it is a payment record, read into r.
    virtual bool Registro(const TLinha& linha, TEstadoTela& tela, TRegistroRetorno& r) = 0;
    // After the last line.
    virtual void Fim(TEstadoTela& tela) = 0;
};

// The statements of a processor's lookups (CR LF between lines); empty when it has none.
struct TConsultasRetorno {
    std::string item;
    std::string transferencia;
    std::string rastreamento;
};

struct TFimLeitura {
    bool aceito = true;   // false: the parser refused the file as a remittance
    int semTrailer = 0;   // the number of the last line, read as a record because it is no trailer
};

// Reads a file through a parser: header, the loop with the parser's bound, each payment record
// handed to the callback.
TFimLeitura LeRetorno(TArquivoRetorno& arquivo, TLeitorRetorno& leitor, TEstadoTela& tela,
                      const std::function<void(TRegistroRetorno&)>& registro);

// The whole job on the host's form: the file named in Edit2, the rows into Q_Retorno. A refused
// file shows the warning and ends with the silent abort; a conversion error ends the call with
// the rows posted before kept.
void ProcessaRetorno(TF_Processar_Retorno** formulario, TLeitorRetorno& leitor, const TConsultasRetorno& consultas);

// The lookup statement of the item table: the first line as given, then the key and the RETORNO
// condition.
std::string ConsultaItem(const std::string& primeiraLinha);
std::string ConsultaTransferencia(const std::string& primeiraLinha);

}  // namespace vorna
