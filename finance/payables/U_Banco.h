// The bank list of the bank register: every bank with its own current account, opened by the
// payment modality editor's "Cadastrar Bancos" buttons. Its query is the one row set that the bank
// detail and the detail's dialogs edit (they bind to DS_Banco), written through Upd_Banco: the
// columns the register owns, NUMERO_INICIAL_REMESSA_PAGFOR never below 1, by the old bank code.
#pragma once
#include "frame/forms/C_EntryGrid2.h"

namespace vorna {

class TColumn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TF_Banco_Detalhe;
class TQuery;
class TUpdateSQL;

class TF_Banco : public TF_EntryGrid2 {
    VORNA_CLASS(TF_Banco, TF_EntryGrid2)
public:
    explicit TF_Banco(TComponent* owner = nullptr);
    ~TF_Banco() override;

    TQuery* Q_Banco;
    TUpdateSQL* Upd_Banco;
    TDataSource* DS_Banco;
    TDBGrid* DBGrid1;
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
    void B_PrintClick(TObject* sender);
    void DBGrid1DblClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);
    void Q_BancoAfterInsert(TDataSet* dataSet);
    void Q_BancoBeforePost(TDataSet* dataSet);
};

// The register's single list form while it is open.
extern TF_Banco* F_Banco;

// Opens the register as its callers do: the list form created into F_Banco, shown modally and
// released, F_Banco cleared again.
void AbreCadastroBancos();

}  // namespace vorna
