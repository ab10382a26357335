// Collection instructions for many receivable titles at once: the user picks an instruction (and,
// for one that changes the collection species, the new species and the collecting account),
// finds open titles with a filter, gathers them in a pending list with the complement typed once,
// and confirms the list as INSTRUCAO_TITULO rows in one transaction. In returns mode the returns
// assistant opens it on the titles of one order: the instruction is proposed from the company's
// codes, the complement computed from the return's totals, each row committed and linked to the
// return, and closing compares the instructed amount with the return's discount.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/forms/C_Form.h"
#include "platform/base/Variant.h"

namespace vorna {

class TCheckBox;
class TClientDataSet;
class TColumn;
class TComboBox;
class TDataSet;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TF_Instrucao_Titulo_Detalhe;
struct ContextoDevolucao;

// The current account chosen to collect under a new collection species.
class TContaCorrente {
public:
    // Reads the account, its bank and branch; an unknown key clears every field.
    void carregaDados(double sequencialContaCorrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
    double getNumeroConta() const { return numeroConta; }
    double getCodigoBanco() const { return codigoBanco; }
    const std::string& getDescricaoConta() const { return descricaoConta; }
    const std::string& getNomeBanco() const { return nomeBanco; }
    const std::string& getCodigoAgencia() const { return codigoAgencia; }
    const std::string& getNomeAgencia() const { return nomeAgencia; }

private:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    std::string descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
};

// The company's instruction codes that returns mode proposes from (null when not set).
struct TCodigosDevolucao {
    Variant CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,
        INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,
        DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO;
};

// The return's values the complement and the proposal are made from.
struct TDadosDevolucao {
    int tipo_operacao = 0;
    int parcial_integral = -1;   // 0 "Parcial", 1 "Integral", -1 no choice
    bool quebra_peso = false;
    double pedido_agrupado = 0;
    double total_desconto = 0, total_desconto_2 = 0, total_valor_icms_st = 0, total_geral = 0,
           desconto_sobrepreco = 0;
    std::string composicao;
};

// What the complement rules read of the current title.
struct TTituloInstrucao {
    double valor = 0, abatimento = 0, valor_aberto = 0;
};

// The complement of a returns-mode row, as text in the library's number format.
std::string ComplementoDevolucao(const TDadosDevolucao& d, const TTituloInstrucao& t);
// The instruction proposed for a return when a species is chosen; null keeps the instruction
// shown (also when the company has no code in the column the rules pick: then `vazio` is set).
Variant InstrucaoProposta(const TDadosDevolucao& d, const TCodigosDevolucao& c, bool cobrancaEletronica,
                          bool* vazio = nullptr);

class TF_Instrucao_Titulo : public TF_Single_Form {
    VORNA_CLASS(TF_Instrucao_Titulo, TF_Single_Form)
public:
    explicit TF_Instrucao_Titulo(TComponent* owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    bool devolucao = false;
    double valor_total = 0;
    std::unique_ptr<TContaCorrente> contaCorrenteSelecionada;

    // Instruction and new species.
    TLabel* lblInstrucao;
    TEdit* Edit_Instrucao;
    TSpeedButton* b_instrucao;
    TLabel* Label_Instrucao;
    TLabel* lblEspecie;
    TEdit* Edit_Especie;
    TSpeedButton* b_especie;
    TLabel* Label_Especie;
    // "Conta Corrente ": the local company and the collecting account.
    TPanel* Panel_ContaCorrente;
    TEdit* Edit_Local;
    TSpeedButton* b_local;
    TLabel* Label_Local;
    TEdit* Edit_ContaCorrente;
    TSpeedButton* b_conta;
    TLabel* Label_Conta;
    TLabel* Label_Banco;
    TLabel* Label_Agencia;
    // The new species' daily interest and fine.
    TPanel* Panel_MoraMulta;
    TEdit* Edit_Mora;
    TEdit* Edit_Multa;
    // "Filtro".
    TComboBox* ComboBox_Coluna;
    TComboBox* ComboBox_Operador;
    TEdit* Edit_Filtro;
    TRadioButton* RadioMaiusculas;
    TRadioButton* RadioMinusculas;
    TRadioButton* RadioIdentico;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TDBLookupComboBox* DBLookupComboBox_Empresa;
    TCheckBox* CheckBox_Periodo;
    TRadioButton* RadioVencimento;
    TRadioButton* RadioEmissao;
    TDateEdit* DateEdit_Inicial;
    TDateEdit* DateEdit_Final;
    TCheckBox* CheckBox_PastasFechadas;
    TCheckBox* CheckBox_EspecieTitulo;
    TEdit* Edit_EspecieTitulo;
    TSpeedButton* b_especie_titulo;
    TLabel* Label_EspecieTitulo;
    TSpeedButton* B_Pesquisa;
    TSpeedButton* SpeedButton2;
    TSpeedButton* B_Todos;
    // The title list.
    TQuery* Q_Titulo;
    TDataSource* DS_Titulo;
    TDBGrid* DBGrid_Titulo;
    // The pending list.
    TSpeedButton* b_adiciona;
    TSpeedButton* b_remove;
    TSpeedButton* b_confirmar;
    TMenuItem* Adiciona1;
    TMenuItem* Remove1;
    TClientDataSet* CDS_Pendente;
    TDataSource* DS_Pendente;
    TDBGrid* DBGrid_Pendente;
    TLabel* Label_Total;

    TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void b_instrucaoClick(TObject* sender);
    void Edit_InstrucaoExit(TObject* sender);
    void b_especieClick(TObject* sender);
    void Edit_EspecieExit(TObject* sender);
    bool ValidaEmpresaLocal(bool pesquisa);
    bool SelecionaContaCorrente(bool pesquisa);
    bool InstrucaoAlteraEspecie();
    void MostraMoraMulta(bool alteraEspecie, double especie);
    void B_PesquisaClick(TObject* sender);
    void Montar_SQL_Titulo();
    void SpeedButton2Click(TObject* sender);
    void B_TodosClick(TObject* sender);
    void b_adicionaClick(TObject* sender);
    void b_removeClick(TObject* sender);
    void b_confirmarClick(TObject* sender);
    void Atualiza_Dados();
    void OrdenaTitulos(TColumn* column);
    void CheckBox_PeriodoClick(TObject* sender);
    void CheckBox_PastasFechadasClick(TObject* sender);
    void CheckBox_EspecieTituloClick(TObject* sender);
    void b_especie_tituloClick(TObject* sender);
    void Edit_EspecieTituloExit(TObject* sender);

    static double Truncar(double valor);

    // The statements the list is built from: as designed, and after the last search.
    const std::string& SqlBase() const { return sql_base_; }
    const std::string& SqlPesquisa() const { return sql_pesquisa_; }
    // The instructions written in this showing (returns mode).
    const std::vector<double>& InstrucoesGravadas() const { return gravadas_; }

private:
    std::string sql_base_, sql_pesquisa_;
    TCodigosDevolucao codigos_;
    std::vector<double> gravadas_;

    void CriaControles();
    void CriaPendente();
    void LeParametrosEmpresa();
    // The statement the search starts from (period, closed folders or as designed).
    std::string SqlInicial() const;
    // The search condition for the chosen column, operator and text; refuses a column that is not
    // one of the list's.
    std::string CondicaoFiltro() const;
    void VinculaFiltro(TQuery& q) const;
    void Vincula(TQuery& q) const;
    std::string ExclusaoPendentes();
    void AbreTitulos(const std::string& sql);
    void ExibeTotal();
    void HabilitaBotoes();
    void LimpaEspecie();
    void LimpaConta();
    void PreparaComplemento();
    void PreencheLinha(const Variant& data, const std::string* complemento, const std::string* observacao);
    double EmpresaLocalFiltro() const;
    struct TGravacao;
    void ConfirmaLinha(TGravacao& g, TDataSet& p);
    void RecalculaMoraMulta(TGravacao& g, double titulo, double especie);
    // The return being processed, from the host's returns screen (nullptr outside it).
    const ContextoDevolucao* Contexto() const;
    TDadosDevolucao DadosDevolucao() const;
    bool VerificaFechamento();
    bool complementoTravado_ = false;
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;

}  // namespace vorna
