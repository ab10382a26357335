// vorna-host remessa: every approved payment batch of the database goes through the entry point
// of its bank and layout, as the host's "Enviar Pagamento Eletrônico para o Banco" screen sends
// it, under a scripted user that answers every box with OK. Every box, dialog and preview of a
// batch and how its job ended are written to remessa.log; previews are saved as PDF.
#pragma once
#include <string>
#include <vector>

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

// Runs every batch with SITUACAO "A" and TIPO "E", in key order, writing the log and the PDFs
// into `outFolder` (absolute, with its trailing '/'). Accounts without a remittance folder write
// their files there too. Returns the index lines of the files it left ("file: what it is").
std::vector<std::string> RunRemessa(THostContext& host, const std::string& outFolder);

}  // namespace vorna
