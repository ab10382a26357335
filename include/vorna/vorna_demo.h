// Demo hooks of libvorna.so, used only by vorna-host's demo command: they run library-side demo
// steps that have no host entry point of their own (the boleto engine has no SQL and no host
// object), writing into the demo's output folder.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Bar codes of one title per bank, the Itaú bar picture, the engine's collection files and the
// report of a Caixa return file. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_boleto(const char* outFolder, const char* caixaReturnFile);

// Every open collection title of the database filled through the boleto service form, each with
// a new nosso número: its nosso número, digitable line and eight instruction lines written to
// "boleto-linhas.txt" in the folder. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_linhas_boleto(const char* outFolder);

// The first open title of an account whose boletos go through the outside registration service,
// registered with the service named by the settings and its boleto PDF fetched and stored as the
// title's boleto. Returns the title's key, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) long long vorna_demo_plugboleto(void);

// The boleto homologation check of one open collection title, as the batch generation runs it,
// every box confirmed; when divergences are left, their report is written to
// "divergencias-homologacao.pdf" in the folder. Returns the number of divergence rows, or -1 with
// the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_homologacao(const char* outFolder, int titulo);

// The boletos of every open collection title generated in batch mode through the boleto service
// form (stored, mailed, merged): the merged "Merge.pdf" and each stored boleto are copied into the
// folder instead of being printed. Then the laser print of invoice `notaSaida` (its key) spools
// into `pastaImpressora`. Returns 1 when the last title stopped at the homologation check, else 0,
// or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_geracao_boletos(const char* outFolder, double notaSaida,
                                                                      const char* pastaImpressora);

// The receivable boleto dialog of title `titulo` under a scripted user: a justification typed,
// "Visualiza" (the opened PDF is copied into the folder) and "Envia" (one notification queued);
// then a complementary title of it made in the complementary boleto form and its boleto printed
// (copied as "boleto-titulo-complementar.pdf"). Writes the first stored boleto's file name (at most `tamanho` - 1 bytes) to `nome`. Returns 0, or -1
// with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_boleto_titulo(const char* outFolder, double titulo, char* nome,
                                                                    int tamanho);

#ifdef __cplusplus
}
#endif
