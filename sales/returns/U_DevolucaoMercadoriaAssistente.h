// The returns-of-goods assistant: a hidden form created by the receivable detail and by the
// approval detail. It holds the sales order dataset that the return order entry edits (the key,
// the defaults and the occurrence of a new order when a row is inserted, the order rules when one
// is posted) and the flag that tells the receivable screens a title is being created for a return.
// The global names the assistant that holds the flag: a new one takes it unless a shown one holds
// it; when the named one goes, the newest other living one takes it, else nobody.
#pragma once
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
struct ContextoDevolucao;

class TF_DevolucaoMercadoriaAssistente : public TForm {
    VORNA_CLASS(TF_DevolucaoMercadoriaAssistente, TForm)
public:
    explicit TF_DevolucaoMercadoriaAssistente(TComponent* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // The return being processed (the host's; never freed here). None for the approval detail's
    // assistant, which only shows an existing order.
    ContextoDevolucao* Contexto = nullptr;
    // Key of the sales order inserted last.
    double pedido = 0;
    // True while a title is being created for a return of goods.
    bool titulo_devolucao = false;

    // One sales order by :SEQUENCIAL_PEDIDO, with its display columns; cached updates written by
    // UPD_Pedido.
    TQuery* Q_Pedido;
    TDataSource* DS_Pedido;
    TUpdateSQL* UPD_Pedido;
    TQuery* I_OcorrenciaPedido;

    void FormCreate(TObject* sender);
    void Q_PedidoAfterOpen(TDataSet* dataSet);
    void Q_PedidoAfterInsert(TDataSet* dataSet);
    void Q_PedidoBeforePost(TDataSet* dataSet);

private:
    int v_controla_numeracao_pedido = 0;
    void CriaDados();
    double EmpresaDaDevolucao() const;
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

}  // namespace vorna
