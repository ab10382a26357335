// The host's two forms of a payment remittance job, as the generators receive them: the payment
// form with the selected batch, the account's parameters, the items, the day's file sequence and
// the lots; and the password form with the file dialog, the CNPJ/CPF checks and the four numbers
// the generators and the file check share (kept between jobs).
#pragma once
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TQuery;
class TOpenDialog;

class TF_Enviar_Pagamento_Banco : public TForm {
    VORNA_CLASS(TF_Enviar_Pagamento_Banco, TForm)
public:
    explicit TF_Enviar_Pagamento_Banco(TComponent* owner = nullptr);
    ~TF_Enviar_Pagamento_Banco() override;

    TQuery* Q_Pagamento;   // the batch: V_PAGAMENTO_ELETRONICO + DATA_PAGAMENTO_ARQUIVO
    TQuery* Q_Parametro;   // the paying account's electronic-payment parameters
    TQuery* Q_Arquivo;     // the items; reloaded by the generators from SqlArquivo
    TQuery* Q_Remessa;     // the day's file sequence (parameter DATA)
    TQuery* Q_Lote;        // the lots of the batch (parameter SEQUENCIAL_PAGAMENTO)
    std::string SqlArquivo;   // the base statement of the items, ending with the alias V
    // The folder the host offers, for this run only, to an account without a remittance folder
    // of its own (empty: none); the account's parameters in the database are not changed.
    std::string PastaRemessa;

    // What the host does when the user picks a batch in its list: Q_Pagamento on the batch and
    // Q_Parametro on the batch's account.
    void SelecionaPagamento(double sequencialPagamento);
};

class TF_Enviar_Pagamento_Banco_Senha : public TForm {
    VORNA_CLASS(TF_Enviar_Pagamento_Banco_Senha, TForm)
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(TComponent* owner = nullptr);
    ~TF_Enviar_Pagamento_Banco_Senha() override;

    TOpenDialog* OpenDialog1;
    // The library's CNPJ and CPF check components, made by class name ("TCheckCGC", "TCheckCPF")
    // from the class registry (the host loads the library first); null when not registered.
    TComponent* CheckCGC1;
    TComponent* CheckCPF1;

    double ValorTotalGerado = 0;
    double ValorTotalPagar = 0;
    double QtdeRegistrosGerada = 0;
    double QtdeRegistrosEsperada = 0;
};

extern TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco;
extern TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha;

// The host's statements, kept here so tests can read them.
extern const char* const kSqlPagamento;
extern const char* const kSqlParametro;
extern const char* const kSqlArquivo;
extern const char* const kSqlRemessa;
extern const char* const kSqlLote;

}  // namespace vorna
