// vorna-host remessa: every approved payment batch of the database goes through the entry point
// of its bank and layout, as the host's "Enviar Pagamento Eletrônico para o Banco" screen sends
// it, under a scripted user that answers every box with OK. Every box, dialog and preview of a
// batch and how its job ended are written to remessa.log; previews are saved as PDF. How each
// batch ended is also returned, so that a batch that was not sent is never reported as done.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"

namespace vorna {

struct THostContext;

// One remittance generator of the library: the bank, the layout it writes (nullptr: any), the
// bank's name for the log and the exported entry point.
struct TRemessaBanco {
    int banco;
    const char* leiaute;
    const char* nome;
    const char* entrada;
};

// The generators, in the order the host's screen offers them.
const std::vector<TRemessaBanco>& RemessaBancos();
// The generator of a batch: the exact bank and layout first, then the bank's generator for any
// layout, then a generator of the layout for any bank; nullptr when none writes it.
const TRemessaBanco* RemessaBancoDe(int banco, const std::string& leiaute);

// The demo's batches (SQL files beside the host's demo data, one per bank).
std::string HostRemessaDemoFolder();

// How a batch's job ended. Sent: the batch is marked sent (SITUACAO 'E') and its file written.
enum class TFimLote {
    Enviado,       // marked sent, its file written
    Recusado,      // the job ended but the check of the written file refused it: not sent
    SemArquivo,    // the job ended without writing a file (no item to send): not sent
    Interrompido,  // the job stopped after a box (a fault report, a choice cancelled)
    Erro,          // the job raised an error
    SemGerador     // no generator writes the batch's bank and layout
};

struct TLoteRemessa {
    int64_t sequencial = 0;
    int banco = 0;
    std::string leiaute;
    std::string nome;                     // the generator's name ("Itaú"), empty without one
    TFimLote fim = TFimLote::SemGerador;
    std::string erro;                     // TFimLote::Erro: the error's text
    std::vector<std::string> arquivos;    // the files the job left, by name
    std::vector<MessageRecord> mensagens; // the boxes it showed

    bool Enviado() const { return fim == TFimLote::Enviado; }
};

// "lote 101 (Bradesco Pag-For): enviado, arquivo PG161200.REM"
std::string LinhaLote(const TLoteRemessa& lote);

struct TResultadoRemessa {
    std::vector<TLoteRemessa> lotes;
    std::vector<std::string> index;       // the index lines of the files left ("file: what it is")
    int Enviados() const;
};

// Runs every batch with SITUACAO "A" and TIPO "E", in key order, writing the log and the PDFs
// into `outFolder` (absolute, with its trailing '/'). Accounts without a remittance folder write
// their files there for this run; the folders stored in the database are left as they are.
TResultadoRemessa RunRemessa(THostContext& host, const std::string& outFolder);

}  // namespace vorna
