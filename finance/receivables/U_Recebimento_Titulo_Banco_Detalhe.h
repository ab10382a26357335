// The receipt detail of one title of a settlement: gross or net typed (the other recomputed), two
// additions and two discounts with their ledger accounts, date and remark, on the current work
// row of the settlement form. "Grava" checks that every amount has its account and saves (in
// returns mode it saves nothing); the form's Tag tells the opener how it ended (1 Grava, 0 not).
#pragma once
#include <array>

#include "frame/forms/C_DetailGrid2.h"
#include "platform/ui/Controls.h"

namespace vorna {

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TLabel;
class TRadioButton;
class TSpeedButton;

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Recebimento_Titulo_Banco_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(TComponent* owner = nullptr);

    TDBText* DBText_Especie;
    TDBText* DBText_Numero;
    TDBText* DBText_Vencimento;
    TDBText* DBText_Valor;
    TDBText* DBText_ValorAberto;
    TRadioButton* RadioBruto;
    TRadioButton* RadioLiquido;
    TDBEdit* DBEdit1;    // gross
    TDBEdit* DBEdit6;    // net
    TDBEdit* DBEdit7;    // addition 1
    TDBEdit* DBEdit8;    // addition 2
    TDBEdit* DBEdit9;    // discount 1
    TDBEdit* DBEdit10;   // discount 2
    TDBEdit* DBEdit11;   // account numbers of addition 1, addition 2, discount 1, discount 2
    TDBEdit* DBEdit12;
    TDBEdit* DBEdit13;
    TDBEdit* DBEdit14;
    TSpeedButton* b_ca1;
    TSpeedButton* b_ca2;
    TSpeedButton* b_cd1;
    TSpeedButton* b_cd2;
    TLabel* Label22;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TDBDateEdit* DBDateEdit1;
    TDBMemo* DBMemo1;

    // The accounts in one table: addition 1, addition 2, discount 1, discount 2.
    struct TConta {
        TDBEdit* caixa;
        const char* coluna;
        TSpeedButton* botao;
        TLabel* descricao;
        TDBEdit* valor;
        const char* falta;
    };
    std::array<TConta, 4> Contas() const;

    void FormShow(TObject* sender);
    void Atualiza_Valor();
    void Verifica_Opcao(TObject* sender);
    void ContaClick(int conta);
    void ContaExit(int conta);
    void ContaKeyDown(int conta, unsigned short& key);
    void B_GravaClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

private:
    bool Devolucao() const;
    double Empresa() const;
};

}  // namespace vorna
