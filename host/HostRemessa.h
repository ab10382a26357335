// vorna-host remessa: every approved payment batch of the database goes through the entry point
// of its bank and layout, as the host's "Enviar Pagamento Eletrônico para o Banco" screen sends
// it, under a scripted user that answers every box with OK. Every box, dialog and preview of a
// batch and how its job ended are written to remessa.log; previews are saved as PDF. How each
// batch ended is also returned, so that a batch that was not sent is never reported as done.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/api/HostPagamento.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

struct THostContext;
class TDbConnection;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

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

// A generator's entry point: the address of the host's payment-form variable, the password form.
using TEntradaRemessa = void (*)(void* pagamento, void* senha);
// The entry point of a generator in the loaded library.
TEntradaRemessa EntradaRemessa(THostContext& host, const TRemessaBanco& gerador);

// Sends one batch through a generator's entry point on the payment form, as the host's screen
// sends it: the fault log held and emptied for the job, the batch read afresh on the form and
// refused when another session sent or withdrew it since it was listed, the host's form variables
// on the two forms while the job runs. `antes` runs once the batch is read, just before the job.
// What the job raises (its silent abort after a box, an error) goes to the caller.
void EnviaLoteRemessa(TDbConnection& connection, TEntradaRemessa gera, TF_Enviar_Pagamento_Banco& pagamento,
                      TF_Enviar_Pagamento_Banco_Senha& senha, double sequencial, const std::function<void()>& antes = {});

// Runs every batch with SITUACAO "A" and TIPO "E", in key order, writing the log and the PDFs
// into `outFolder` (absolute, with its trailing '/'). Accounts without a remittance folder write
// their files there for this run; the folders stored in the database are left as they are.
TResultadoRemessa RunRemessa(THostContext& host, const std::string& outFolder);

}  // namespace vorna
