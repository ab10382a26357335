// The conversion of a client's open titles into new ones of the same total: the settlement's
// work rows are the origin titles, the destination titles are written one by one through the
// detail dialog (each stored when saved), and OK records the conversion and its items once both
// totals agree. Cancel deletes the destination titles again; a new title prints as a promissory
// note.
#pragma once
#include <string>

#include "frame/forms/C_Filter.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBGrid;
class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Conversao_Detalhe;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    VORNA_CLASS(TF_Recebimento_Titulo_Conversao, TFilter)
public:
    explicit TF_Recebimento_Titulo_Conversao(TComponent* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    TLabel* lblCliente;
    TLabel* lbCliente;   // "code - name" of the work rows' client

    // The origin titles: the settlement's work rows, and their total.
    TDBGrid* DBGrid1;
    TQuery* Q_Total_Origem;
    TLabel* lbTotalOrigem;
    TSpeedButton* b_exclui_origem;
    TPopupMenu* PopupMenu_Origem;
    TMenuItem* ExcluiOrigem1;

    // The destination titles, written to VORNA_FIN.TITULO_RECEBER as each is saved.
    TQuery* Q_Titulo_Destino;
    TUpdateSQL* Upd_Titulo_Destino;
    TDataSource* DS_Titulo_Destino;
    TDBGrid* DBGrid2;
    TLabel* lbTotalDestino;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TSpeedButton* B_Imprime;
    TPopupMenu* PopupMenu_Destino;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    TF_Recebimento_Titulo_Conversao_Detalhe* F_Detalhe = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void b_exclui_origemClick(TObject* sender);
    void b_adicionaClick(TObject* sender);
    void b_modificaClick(TObject* sender);
    void b_excluiClick(TObject* sender);
    void B_ImprimeClick(TObject* sender);
    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;
    void Q_Titulo_DestinoBeforeInsert(TDataSet* dataSet);
    void Q_Titulo_DestinoAfterOpen(TDataSet* dataSet);
    void Total_Titulo();
    void Cancelar_Operacao();

    // What the origin total leaves once the listed destination titles are counted (below 0 when
    // they exceed it), taken before each new title: the value it proposes.
    double ValorNovoTitulo() const { return valor_novo_titulo; }

    // The settlement form whose work rows are the origin titles.
    TF_Recebimento_Titulo& Liquidacao() const;

private:
    double valor_novo_titulo = 0;

    void CriaDestino();
    void CriaControles();
    void AbreTotalOrigem();
    double TotalOrigem() const;
    double TotalDestino();
    // The conversion and its items, inside a transaction started unless one is active; a failing
    // insert undoes everything this call wrote and passes on.
    void GravaConversao();
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;

}  // namespace vorna
