// One pre-dated cheque of a receipt, on the settlement form's cheque dataset: bank, agency,
// account, species, number, due dates, bearer and amount, typed by hand or taken from the
// cheque's code line, which a reader types into the code field or sends through a serial port.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid2.h"
#include "platform/base/Variant.h"

namespace vorna {

class TComDataPacket;
class TComLed;
class TComPort;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Cheque;
class TLabel;
class TQuery;
class TSpeedButton;

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Recebimento_Titulo_Cheque_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(TComponent* owner = nullptr);
    // Closes the reader's port with its events (the lamp's hint), then the components go.
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    bool mostra_valor = false;   // the receipt had no cheque when "Adiciona" was pressed
    std::string Tipo_Leitor;     // TIPO_LEITOR of the workstation's parameter row

    TDBEdit* DBEdit1;   // bank
    TSpeedButton* b_banco;
    TDBText* DBText_Banco;
    TDBEdit* DBEdit2;   // agency
    TDBEdit* DBEdit3;   // account
    TDBEdit* DBEdit12;  // species
    TSpeedButton* B_Especie;
    TDBText* DBText_Especie;
    TDBEdit* DBEdit5;   // cheque number
    TDBEdit* DBEdit4;   // code line
    TSpeedButton* B_CodigoBarra;
    TDBDateEdit* DBDateEdit1;   // original due date
    TDBDateEdit* DBDateEdit2;   // due date
    TDBEdit* DBEdit6;   // client
    TLabel* lbCliente;
    TLabel* lblEmpenho;
    TDBEdit* DBEdit7;   // cost object
    TLabel* lbEmpenho;
    TDBEdit* DBEdit8;   // bearer
    TDBEdit* DBEdit9;   // amount

    TQuery* Q_Parametro;
    TComPort* ComPort;
    TComDataPacket* ComDataPacket1;
    TComLed* ComLed1;
    TSpeedButton* B_Porta;

    void FormShow(TObject* sender);
    void DBEdit1Exit(TObject* sender);
    void b_bancoClick(TObject* sender);
    void B_EspecieClick(TObject* sender);
    void DBEdit12Exit(TObject* sender);
    void DBDateEdit1Exit(TObject* sender);
    void DBDateEdit2Exit(TObject* sender);
    void B_GravaClick(TObject* sender);
    void B_NovoClick(TObject* sender);

    void ConfiguraLeitor();
    void ComDataPacket1Packet(TObject* sender, const std::string& str);
    void ComPortAfterOpen(TObject* sender);
    void ComPortAfterClose(TObject* sender);
    void B_PortaClick(TObject* sender);
    void B_CodigoBarraClick(TObject* sender);
    void DBEdit4Exit(TObject* sender);

private:
    int utiliza_leitor_cheque = 0;
    // The code line when the code field took the focus: a refused typed line puts it back.
    Variant codigoAoEntrar_;

    TF_Recebimento_Titulo& Liquidacao() const;
    TF_Recebimento_Titulo_Cheque* Recebimento() const;
    void PreparaLeitor();
    // A code line from the reader (a packet, or the line typed into the code field) split into
    // the cheque's fields; false, with the reader's error box and nothing written, when the line
    // cannot be a cheque's.
    bool LeLinhaCheque(const std::string& str, bool daPorta);
    // A due date before today: the message, the focus back, a silent abort.
    void VerificaVencimento(TDBDateEdit* caixa);
};

}  // namespace vorna
