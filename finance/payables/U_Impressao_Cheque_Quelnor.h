// The cheque printing screen: the unnumbered cheques of the bank movements go into a work list
// (the table work_cheque, made when the screen opens and dropped when it closes); for one account
// and a range of numbers a run prints the fronts at the bank's positions, writes each number and
// payee back to its movement, and on request prints the backs and a raw-text copy.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "frame/forms/C_Form.h"

namespace vorna {

class TDataSource;
class TDBGrid;
class TEdit;
class TF_Impressao_Cheque_Modifica_Quelnor;
class TLabel;
class TQuery;
class TRDprint;
class TSpeedButton;
class TSpinEdit;
class TTable;

class TF_Impressao_Cheque_Quelnor : public TF_Single_Form {
    VORNA_CLASS(TF_Impressao_Cheque_Quelnor, TF_Single_Form)
public:
    explicit TF_Impressao_Cheque_Quelnor(TComponent* owner = nullptr);
    ~TF_Impressao_Cheque_Quelnor() override;

    TSpinEdit* SE_Banco;
    TSpeedButton* b_banco;
    TLabel* Label_NomeBanco;
    TEdit* Edit_Agencia;
    TSpeedButton* b_agencia;
    TLabel* Label_NomeAgencia;
    TSpinEdit* SE_Conta;
    TSpeedButton* b_conta;
    TLabel* Label_NomeConta;
    TSpeedButton* b_executa;
    TSpinEdit* SE_Inicial;
    TSpinEdit* SE_Final;
    TDBGrid* DBGrid1;
    TLabel* Label_Total;   // "Valor Total"
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TSpeedButton* B_Cheque;
    TSpeedButton* B_Verso;
    TSpeedButton* B_Copia;
    TSpeedButton* B_Relacao;
    TSpeedButton* B_Recibo;
    TSpeedButton* B_SelecionarTodos;
    TTable* TB_Work_Cheque;
    TDataSource* DS_Work_Cheque;
    TTable* TB_Banco;
    TQuery* Q_Total;
    TRDprint* RDprint1;

    int seq_conta = 0;
    std::string clausula_in_movimento;
    int seq_agencia = 0;
    double numero_cheque = 0;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void SE_BancoExit(TObject* sender);
    void Edit_AgenciaExit(TObject* sender);
    void SE_ContaExit(TObject* sender);
    void b_bancoClick(TObject* sender);
    void b_agenciaClick(TObject* sender);
    void b_contaClick(TObject* sender);
    void b_executaClick(TObject* sender);
    void b_adicionaClick(TObject* sender);
    void b_modificaClick(TObject* sender);
    void b_excluiClick(TObject* sender);
    void DBGrid1DblClick(TObject* sender);
    void B_ChequeClick(TObject* sender);
    void B_VersoClick(TObject* sender);
    void B_CopiaClick(TObject* sender);
    void B_RelacaoClick(TObject* sender);
    void B_ReciboClick(TObject* sender);
    void B_SelecionarTodosClick(TObject* sender);

    // The fronts of the run: nothing reaches the printer and no movement is numbered unless the
    // whole job closes; a cancelled print set-up prints nothing.
    void Imprime_Cheque(TObject* sender);
    void Impressao_Verso(TObject* sender);

    // The work list with the account's filter, and the buttons and total that follow it.
    void FiltraLista();
    void AtualizaBotoes();
    void AtualizaTotal();

private:
    void CriaControles();
    void CriaTabelas();
    // The keys of the run: the account's listed rows in number, payee and key order, the first
    // (final - initial + 1) of them.
    std::vector<int> Lote() const;
    void NumeraLote(const std::vector<int>& lote);
    void ChecaExtensos(const std::vector<int>& lote) const;
    void LocalizaBanco();
    // The issued-cheque list of these movements, previewed; no movements, no list.
    void MostraRelacao(const std::vector<int>& movimentos);
};

extern TF_Impressao_Cheque_Quelnor* F_Impressao_Cheque_Quelnor;
// The cheque screen a dialog works on: the one that made it (its owner), else the open one; an
// error when there is none.
TF_Impressao_Cheque_Quelnor& TelaImpressaoCheque(TComponent* dono);

// The two lines of a cheque's amount in words: the words upper-cased (a to z only), in
// parentheses, the rest of the line filled with "*". With the value, the first line starts with
// the amount in figures. Words longer than the two lines are cut.
std::pair<std::string, std::string> LinhasExtensoCheque(double valor, bool comValor);
// Whether every character of the words fits on the two lines.
bool ExtensoCabeNoCheque(double valor, bool comValor);
// The month's name in mixed case ("Março"); another number leaves the text as it was.
void MesExtenso(int mes, std::string& nome);
// Movement keys as the text of an IN list ("501,502").
std::string ListaChaves(const std::vector<int>& chaves);
// The next cheque number of an account: the largest all-digit number of its cheques plus one.
int ProximoNumeroCheque(int sequencialConta);

// The host's entry: the screen owned by the application, shown through the clock check.
void ExibeImpressaoCheque(bool modal);

}  // namespace vorna
