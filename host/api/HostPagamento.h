// The host's two forms of a payment remittance job, as the generators receive them: the payment
// form with the selected batch, the account's parameters, the items, the day's file sequence and
// the lots; and the password form with the file dialog, the CNPJ/CPF checks and the four numbers
// the generators and the file check share (kept between jobs). The payment form is also the
// clerk's screen: the approved batches, each with the generator of its bank and layout, and the
// button that sends the chosen one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Forms.h"

namespace vorna {

class TBitBtn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TOpenDialog;
class TPanel;
class TQuery;

// One remittance generator of the library: the bank, the layout it writes (nullptr: any), the
// bank's name for the clerk and the log, and the exported entry point.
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

    // The clerk's screen: the approved batches (opened when the screen shows, read again after
    // each job), the bottom panel with the send and close buttons.
    TQuery* Q_Lista;
    TDataSource* DS_Lista;
    TDBGrid* DBGrid1;
    TPanel* Panel1;
    TBitBtn* B_Enviar;
    TBitBtn* B_Sair;
    // Runs the generator's job on this form for the chosen batch; the host sets it (it holds the
    // library). Without it the send button says the screen cannot send.
    std::function<void(double sequencialPagamento, const TRemessaBanco& gerador)> EnviaLote;

    void AbreLista();
    // The chosen batch's generator, nullptr when none writes its bank and layout (or no row).
    const TRemessaBanco* GeradorEscolhido() const;

private:
    void B_EnviarClick(TObject* sender);
    void Q_ListaCalcFields(TDataSet* d);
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
extern const char* const kSqlLista;

}  // namespace vorna
