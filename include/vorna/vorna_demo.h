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

// A booking refused with an accounting error under a scripted user: the inconsistency list is shown
// and printed to "inconsistencias.pdf". Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_inconsistencias(const char* outFolder);

// The listing of the session's banks, with the company's logo, as listagem-bancos.pdf in the folder.
// Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_listagem(const char* outFolder);

// The session's banks exported to bancos.xlsx through the export dialog, then one notification of
// the demo client queued with listagem-bancos.pdf (written by the listing demo) attached, both
// under a scripted user. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_notificacao(const char* outFolder);

// The first open title of an account whose boletos go through the outside registration service,
// registered with the service named by the settings and its boleto PDF fetched and stored as the
// title's boleto. Returns the title's key, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) long long vorna_demo_plugboleto(void);

// The boleto homologation check of one open collection title, as the batch generation runs it,
// every box confirmed; when divergences are left, their report is written to
// "divergencias-homologacao.pdf" in the folder. Returns the number of divergence rows, or -1 with
// the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_homologacao(const char* outFolder, int titulo);

// The bar-code type of a layout file registered for its bank through the bank register's screens
// under a scripted user, copied to each of the `quantidade` destination banks, and every bank's
// types and fields written to "layouts-codbar.txt" in the folder. Returns 0, or -1 with the
// error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_bancos(const char* outFolder, const char* layoutFile,
                                                             const int* destinos, int quantidade);

// The boletos of every open collection title generated in batch mode through the boleto service
// form (stored, mailed, merged): the merged "Merge.pdf" and each stored boleto are copied into the
// folder instead of being printed. Then the laser print of invoice `notaSaida` (its key) spools
// into `pastaImpressora`. Returns 1 when the last title stopped at the homologation check, else 0,
// or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_geracao_boletos(const char* outFolder, double notaSaida,
                                                                      const char* pastaImpressora);

// The receivable title list of ex_titulo_receber(1) under a scripted user, who searches the open
// and the overdue titles: the titles listed are written to "titulos-receber.txt" in the folder,
// exported to "titulos-receber.csv" and printed to "listagem-titulos-receber.pdf"; the first
// title's stored report is read back from TITULO_RECEBER_ANEXO under its stored name; a second
// new title is made into two instalments ("titulo-parcelas.txt") and the manual title is sent for
// approval, its stored report read back as "aprovacao-<key>.pdf".
// Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_titulos_receber(const char* outFolder);

// The receivable boleto dialog of title `titulo` under a scripted user: a justification typed,
// "Visualiza" (the opened PDF is copied into the folder) and "Envia" (one notification queued);
// then a complementary title of it made in the complementary boleto form and its boleto printed
// (copied as "boleto-titulo-complementar.pdf"). Writes the first stored boleto's file name (at most `tamanho` - 1 bytes) to `nome`. Returns 0, or -1
// with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_boleto_titulo(const char* outFolder, double titulo, char* nome,
                                                                    int tamanho);

// The settlement form under a scripted user, who lists the first open title of the session's
// company by key and settles it with the cash kind 3: the receipt detail saved with a remark and
// the receipt row written to "liquidacoes.txt" in the folder. The next two open titles are then
// received together by the bank kind 2, and the movement and its receipt rows are added to the
// file. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_liquidacao(const char* outFolder);
// The collection instruction form under a scripted user, who gives one instruction with one amount
// to the first three open titles listed and confirms: the instruction rows are written to
// "instrucoes.txt" in the folder. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_instrucao_titulo(const char* outFolder);
// The settlement form under a scripted user, who settles the first open title of the session's
// company by two pre-dated cheques of kind 4: the first code line typed into the unlocked code
// field, the second sent through the cheque reader's serial port; `alimenta(contexto)` is called
// once that port is open and must write the framed line to the device behind it. The cheque,
// receipt and link rows go to "cheques.txt" in the folder. Returns 0, or -1 with the error's text
// written to stderr.
__attribute__((visibility("default"))) int vorna_demo_cheques(const char* outFolder, void (*alimenta)(void* contexto),
                                                              void* contexto);
// The settlement form under a scripted user, who converts the first two open titles of one client
// of the session's company (kind 5) into two new titles of half the total each and confirms; the
// promissory notes of the new titles are written to "nota-promissoria.pdf" in the folder. Returns
// 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_conversao(const char* outFolder);
// The first modality row of payable title `titulo` entered through the payable detail under a
// scripted user (the paying bank typed, "Grava"), then four more chosen by their Forma de
// Lançamento (an Itaú DARF, a Santander credit, a Banrisul PIX transfer, a HSBC boleto): the
// stored rows' columns are written to "modalidades.txt" in the folder. Then a Banco do Brasil row of `tituloBoleto` settling a boleto
// by its bar code and a Bradesco CNAB 240 row of `tituloConta` paying a utility bill by its bar
// code: their parsed columns go to "modalidades-codbar.txt". Returns 0, or -1 with the error's
// text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_modalidade(const char* outFolder, double titulo,
                                                                 double tituloBoleto, double tituloConta);
// Payable title `titulo` split over two cost rows through the cost dialog of the payable detail
// under a scripted user: the stored rows and the "Distribuído" / "A Distribuir" totals are written
// to "custos.txt" in the folder. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_custos(const char* outFolder, double titulo);

// The shipped-box transfer under a scripted user: every box of demo order 8101 moved to order 8102
// with ">>", then one box of 8102 to order 8103 of the master database with ">"; the messages the
// user saw are written to "transferencia-caixas-mensagens.txt" in the folder. Returns 0, or -1 with
// the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_transferencia_caixas(const char* outFolder);

// A re-billing order for demo return 8650 typed through the return order entry under a scripted
// user (header, the two returned products added, one priced, saved with a load list): the
// order's PEDIDO, ITEM_PEDIDO, ROMANEIO and return-link rows are written to
// "pedido-devolucao.txt" in the folder. Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_pedido_devolucao(const char* outFolder);

// A return reason added through the reasons register under a scripted user (its text typed, its
// sector chosen, saved), the reasons listing saved from its preview as "motivos-devolucao.pdf",
// then the return approval detail shown in normal mode on the host's approval screen, which must
// be open: its header texts and sums go to "aprovacao-devolucao.txt" in the folder. Returns 0, or
// -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_devolucao_cadastros(const char* outFolder);

// The payables browser under a scripted user: every status box ticked and searched; the titles
// listed go to "titulos-pagar.txt" and the printed listing to "titulos-pagar.pdf" in the folder;
// then demo title 9301 gets a new number through the title detail and the number stored goes to
// "titulo-pagar-detalhe.txt". Returns 0, or -1 with the error's text written to stderr.
__attribute__((visibility("default"))) int vorna_demo_titulos_pagar(const char* outFolder);

#ifdef __cplusplus
}
#endif
