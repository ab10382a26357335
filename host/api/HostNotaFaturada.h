// The host's invoiced-notes screen as the duplicata prints receive it, and the host's dataset of
// the invoice titles that the pre-printed boleto prints walk. The screen lists the invoices of the
// session company; the prints use its duplicata query (rebuilt by them), its load-list queries,
// its dot-matrix printer, its title-notes query, its amount-in-words component and its text
// fields, which keep what a print left in them for the next one.
#pragma once
#include <string>

#include "platform/base/TextFile.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TQuery;
class TRDprint;

class TF_Nota_Faturada : public TForm {
    VORNA_CLASS(TF_Nota_Faturada, TForm)
public:
    explicit TF_Nota_Faturada(TComponent* owner = nullptr);
    ~TF_Nota_Faturada() override;

    TQuery* Q_Nota_Faturada;        // the invoices listed; the current row is the user's invoice
    TQuery* Q_Impressao_Duplicata;  // the duplicatas to print
    TQuery* Q_Romaneio;             // the invoices of a load list: :SEQUENCIAL_ROMANEIO -> QUANTIDADE
    TQuery* Q_Duplicata_Romaneio;   // the duplicatas of invoices whose titles belong to their load list
    TQuery* Q_Observacao;           // the notes of a title
    TRDprint* RDprint1;             // the duplicata printer
    // The library's amount in words (TExtenso), made by class name; none before the library loads.
    TComponent* Extenso1;

    std::string ValorExtenso;                              // the amount in words of the last duplicata
    std::string LinhaExtenso1, LinhaExtenso2, LinhaExtenso3;   // its printed pieces
    std::string SqlDuplicata;        // the duplicata statement without its invoice list and order
    TextFile ArquivoDuplicata;       // the duplicata printer file
    std::string CondicoesEspeciais;  // the late-payment sentence
    bool PerguntouCondicoes = false; // the special conditions were asked on this screen

    // What the host does when the user picks an invoice in its list (opens the list when closed);
    // false when the company has no such invoice.
    bool SelecionaNota(double sequencialNotaSaida);
};

extern TF_Nota_Faturada* F_Nota_Faturada;

// The host's statements, kept here so tests can read them.
extern const char* const kSqlNotaFaturada;
extern const char* const kSqlDuplicata;
extern const char* const kSqlDuplicataRomaneio;
extern const char* const kSqlRomaneio;
// The titles of one invoice (:SEQUENCIAL_NOTA_SAIDA) with the columns of every pre-printed boleto
// form, by due date, the first boleto number (:NUMERO_PRIMEIRO_BOLETO) on each row.
extern const char* const kSqlBoletosNotaSaida;

// A new query (the caller owns it) with kSqlBoletosNotaSaida and its parameters set, not opened.
TQuery* NovaConsultaBoletosNotaSaida(double sequencialNotaSaida, int numeroPrimeiroBoleto);

}  // namespace vorna
