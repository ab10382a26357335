// The payment modality editor: one modality row of a payable title (how it is paid: the paying
// bank and its Forma de Lançamento, the amount, the payee and its account or PIX key, a bar code
// and its parts, the tribute data), bound to the payable detail's modality rows. A header with the
// paying bank, a tool bar with the supplier update and the bar-code reader, and one tab per paying
// bank with sub-tabs per payment kind; the controls come from one table (the editor's screen,
// U_Titulo_Pagar_Detalhe_ModalidadeTela.cpp). Showing prepares the row, saving applies the
// Banrisul PIX rules, and the four PIX key pairs check the key as it is typed and left. Boleto bar
// codes are cut into the row by the payee bank's layout and shown in a field grid; utility and
// tribute bar codes give their typed line, amount and due date; a serial reader fills the boxes.
#pragma once
#include <optional>
#include <string>

#include "frame/forms/C_DetailGrid2.h"
#include "platform/base/DateTime.h"
#include "platform/ui/Keys.h"

namespace vorna {

class TComDataPacket;
class TComPort;
class TDataSet;
class TDataSource;
class TDBComboBox;
class TDBEdit;
class TDBText;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TToolButton;
class TUpdateSQL;
class TWinControl;
class TcxDBRadioGroup;
class TDBMemo;
enum class TLedState;

// One PIX key pair: the key-kind radio group (TIPO_CHAVE) and the key memo (CHAVE_PIX) of a page.
struct TParChavePix {
    TcxDBRadioGroup* tipo = nullptr;
    TDBMemo* chave = nullptr;
    bool esvaziaNaTroca = false;   // the Itaú pair empties its key when the kind changes
};

// A utility or tribute bar code decoded: the code, the four blocks of its typed line (eleven digits
// of the code and their check digit each), the due date it carries (0: none) and its amount.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    TDateTime DataVencimento = 0;
    double Valor = 0;
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe_Modalidade, TF_DetailGrid2)
public:
    // Created by the payable detail, which owns it; its data controls bind to `dsModalidade`.
    TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* owner, TDataSource* dsModalidade);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    TDataSource* DS_Titulo_Modalidade;   // the payable detail's

    // Header and tool bar.
    TPanel* Panel1;
    TLabel* Label1;
    TDBEdit* DBEdit2;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;
    TDBText* DBT_BancoModalidade;
    TSpeedButton* B_AtualizaCadForn;
    TSpeedButton* B_Leitor;
    TDBEdit* DBEdit1;
    TDBComboBox* DBComboBox1;
    TPageControl* PageControl1;

    // The editor's own queries.
    TQuery* Q_Grid;
    TDataSource* DS_Grid;
    TUpdateSQL* Upd_Grid;
    TQuery* Q_ParametroPerifericos;
    TQuery* Q_EmpresaLocal;
    TQuery* Q_ModalidadePagFor;
    TQuery* Q_FinalidadeDocPagto;
    TQuery* Q_CompTipoServicoPagto;
    TQuery* Q_FinalidadeTedPagto;

    // The serial bar-code reader and the packets it sends (one code a line).
    TComPort* ComPortLeitor;
    TComDataPacket* ComDataPacketLeitor;

    // State.
    std::string SQL_TipoDocUnb;
    std::string SQL_FilialCitiBank;
    std::string SQL_Boleto;
    std::string V_ModalidadePagamento;
    std::string leiaute_pagfor;
    double NovoCodBanco = 0;

    // The four PIX key pairs, in the order Itaú, Bradesco CNAB 240, Sofisa, Banrisul.
    TParChavePix ParesPix[4];

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void Grava() override;
    void B_GravaClick(TObject* sender);
    void B_AtualizaCadFornClick(TObject* sender);
    void AtualizaBancoFornecedor();
    static std::string LinhaDigitavelParaCodigoBarras(const std::string& linha);

    // Kind change, key press and exit of a PIX pair; the Banrisul kind's click.
    void TipoChavePixChange(TParChavePix& par);
    void ChavePixKeyPress(TParChavePix& par, char& key);
    void ChavePixExit(TParChavePix& par);
    void ckb_Banrisul_tipo_chave_pixClick(TObject* sender);
    // The PagFor DOC page's titularity: the purpose group of its kind shown.
    void rgTipoDocTedPagForClick(TObject* sender);

    // Boleto bar codes (U_Titulo_Pagar_Detalhe_ModalidadeCodBar.cpp): the paying bank's box cut
    // into the row by the bar-code type's layout, the field grid of the parsed columns and its
    // corrections, the type's search, exit and F3, the PagFor layout choice.
    void SetarCodBarraBoleto();
    void MontaGridCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    // The bank's default bar-code type; 0 when it has none.
    int BuscaTipoCodBarPadrao(double banco);
    // The exit of the bar-code type edit named (the type's name and the field grid).
    void TipoCodBarExit(const std::string& edit);
    void TipoCodBarPesquisaClick(TObject* sender);
    void TipoCodBarKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void CampoBoletoExit(TObject* sender);
    void Q_GridBeforeScroll(TDataSet* dataSet);
    void Q_GridAfterScroll(TDataSet* dataSet);
    void Q_GridBeforeInsert(TDataSet* dataSet);
    void rg_Linha_BarraClick(TObject* sender);

    // Entry of the boleto boxes (U_Titulo_Pagar_Detalhe_ModalidadeEntrada.cpp): Enter parses, leaving
    // checks the code or line of the modalities that settle boletos.
    void CodBarKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void CodBarExit(TObject* sender);

    // Utility and tribute bar codes (U_Titulo_Pagar_Detalhe_ModalidadeTributo.cpp).
    // Fills `codigo` from the code or ends with a message and a silent abort; the row is untouched.
    void ValidaCodBarraConcessionaria(const std::string& texto, TCodBarFEBRABAN& codigo);
    // A 44-character code carrying a due date not before the title's emission.
    bool DataVencimentoCodBarra(const std::string& texto);
    void ConfiguraModoCodBarraTributo(const std::string& modo);
    void CodBarraTributoExit(TObject* sender);
    void LinhaDigitavelTributoExit(TObject* sender);
    void LimpaCodBarraTributoClick(TObject* sender);
    void LimpaLinhaDigitavelTributoClick(TObject* sender);

    // The serial reader (U_Titulo_Pagar_Detalhe_ModalidadeLeitor.cpp).
    void AbreLeitorCodBar();
    void B_LeitorClick(TObject* sender);
    void ComDataPacketLeitorPacket(TObject* sender, const std::string& str);
    void ComLedLeitorChange(TObject* sender, TLedState state);

    // Forma de Lançamento choices (U_Titulo_Pagar_Detalhe_ModalidadeFormas.cpp): a fixed list's
    // choice by its position, Banco do Brasil's also derived when a row is shown; a database list's
    // choice; the PagFor and HSBC sub-pages of the row's code (`escolha`: as the choice sets them,
    // else as showing the row does); the fields those tabs check on leaving them.
    void AtualizaFormaLancamentoBB();
    void FormaLancamentoChange(TObject* sender);
    void ModalidadeBancoChange(TObject* sender);
    void MostraSubPaginasPagFor(bool escolha = false);
    void MostraSubPaginasHSBC(bool escolha = false);
    void DBEdit32Exit(TObject* sender);
    void DBEdit4Exit(TObject* sender);
    void DBEdit5Exit(TObject* sender);
    void rgTipoContaHSBCExit(TObject* sender);
    void HoraConsultaSaldoDocExit(TObject* sender);
    void rgTipoDocTedPagForExit(TObject* sender);
    void rgFinalidadeDocPagForExit(TObject* sender);
    void cxDBRadioGroup10Exit(TObject* sender);

    // The screen rules of each paying bank (U_Titulo_Pagar_Detalhe_ModalidadeTelas.cpp and
    // U_Titulo_Pagar_Detalhe_ModalidadeListas.cpp) and the field resets of a new row of the banks
    // whose lists come from the database.
    void ConfiguraTelaBrasil();
    void ConfiguraTelaReal();
    void ConfiguraTelaUnibanco();
    void ConfiguraTelaCitibank();
    void ConfiguraTelaItau();
    void ConfiguraTelaSantander();
    void ConfiguraTelaBradesco();
    void ConfiguraTelaPagFor();
    void ConfiguraTelaBanrisul();
    void ConfiguraTelaSafra();
    void ConfiguraTelaSofisa();
    void ConfiguraTelaSicoob();
    void PreparaCamposBanrisul();
    void PreparaCamposSafra();
    void PreparaCamposSofisa();
    void PreparaCamposSicoob();
    void rgpBanrisulCamaraCompensacaoClick(TObject* sender);

    // Screen router (U_Titulo_Pagar_Detalhe_ModalidadeRoteador.cpp): the paying bank's tab, the
    // rules of the row's bank and modality, the payee, payer and drawer defaults, and the small
    // handlers that re-run it.
    void MostraTabBanco();
    void ConfiguraTelaModalidade();
    void AbreListasBancoModalidade();
    void PageControl1Change(TObject* sender);
    // A boleto layout choice: its label names the chosen item and the field grid is rebuilt.
    void TipoLayoutClick(TObject* sender);
    // A tribute layout choice: code entry for its first item, block entry otherwise.
    void TipoLayoutTributoClick(TObject* sender);
    // A "Pagamento de FGTS" box.
    void PagamentoFGTSChange(TObject* sender);
    // The rules of one paying bank: its screen routine and, for the banks that have one, the field
    // reset of a new row.
    using TRegraTela = void (TF_Titulo_Pagar_Detalhe_Modalidade::*)();
    struct TRegraBanco {
        int banco;
        int cnab240;   // for 237: 1 the CNAB 240 layout, 0 PagFor; -1 any layout
        TRegraTela tela;
        TRegraTela reinicia;
    };

    // Look-ups (U_Titulo_Pagar_Detalhe_ModalidadePesquisas.cpp): the paying bank, the payee's
    // bank, the payment codes, the GPS list and the Citibank branches; their search buttons, F3,
    // the bank register and the bar-code boxes' clear buttons.
    void DBEdit2Exit(TObject* sender);
    // The payee bank the supplier usually takes for the title and modality row (keys as text):
    // the row's stored one, else the supplier's, else its entity's first active account's; 0 when
    // none has one. No value when the title or its supplier is missing.
    static std::optional<double> BuscaBancoFornecedorPadrao(const std::string& titulo,
                                                            const std::string& tituloModalidade);
    // The exit of any payee-bank edit, by the edit's family.
    void BancoFornecedorExit(TObject* sender);
    void edBancoExit(TObject* sender);
    void DBEdit13Exit(TObject* sender);
    void DBEdit19Exit(TObject* sender);
    // The exit of a payment-code edit.
    void CodigoPagamentoExit(TObject* sender);
    void dbeFilialCitiBankExit(TObject* sender);
    // A search button: the pick list of its field.
    void PesquisaClick(TObject* sender);
    // F3 in a looked-up edit clicks its search button when the edit's condition holds.
    void PesquisaKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    // "Cadastrar Bancos": the bank register, modal.
    void CadastrarBancosClick(TObject* sender);
    // A bar-code box's clear button.
    void LimpaCodigoBarraClick(TObject* sender);

    // The control of the screen table by name; null when there is none.
    template <class T>
    T* Controle(const std::string& nome) const {
        return dynamic_cast<T*>(FindComponent(nome));
    }

private:
    void CriaGrade();
    void CriaTela();
    void LigaCodBar();
    void LigaEntrada();
    void LigaTributos();
    void LigaLeitor();
    void LigaRoteador();
    void LigaPesquisas();
    void LigaFormas();
    void CompletaFavorecido();
    bool VisivelNoBanco(bool documento) const;
    void CriaConsultas();
    void LigaPix();
    void LimpaCodigosBarras();
    void DadosBancariosDoFornecedor();
    void LimpaDadosPix();
    void TravaEdicao();
    void TravaFavorecido();
    void VerificaChavePixBradesco();
    void GravaBanrisul();
    TDataSet& Linha() const;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;

// The texts the editor builds at creation: the GPS payment codes, the Citibank branches and the
// row template of the bar-code field grid.
std::string MontaSqlTipoDocUnb();
std::string MontaSqlFilialCitiBank();
std::string MontaSqlBoleto();

}  // namespace vorna
