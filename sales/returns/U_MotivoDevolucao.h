// The register of the reasons of a return of goods: the active or the inactive reasons by code,
// each new one keyed from its sequence, edited and deleted through the reason detail, which the
// list creates with itself and releases with itself. The returns assistant opens it from its
// reason page.
#pragma once
#include "frame/forms/C_EntryGrid2.h"

namespace vorna {

class TColumn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TF_MotivoDevolucaoDetalhe;
class TQuery;
class TRadioGroup;
class TUpdateSQL;

class TF_MotivoDevolucao : public TF_EntryGrid2 {
    VORNA_CLASS(TF_MotivoDevolucao, TF_EntryGrid2)
public:
    explicit TF_MotivoDevolucao(TComponent* owner = nullptr);
    ~TF_MotivoDevolucao() override;

    // The reasons whose ATIVO is :ATIVO, by code, with the two flags spelled "Sim" / "Não";
    // cached updates written by Upd_MotivoDevolucao.
    TQuery* Q_MotivoDevolucao;
    TUpdateSQL* Upd_MotivoDevolucao;
    TDataSource* DS_MotivoDevolucao;
    TDBGrid* DBGrid1;
    TRadioGroup* rdgAtivos;   // "Ativo" (1), "Inativo" (0)

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
    void B_PrintClick(TObject* sender);
    void rdgAtivosClick(TObject* sender);
    void DBGrid1DblClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);
    void Q_MotivoDevolucaoAfterInsert(TDataSet* dataSet);
    void Q_MotivoDevolucaoBeforePost(TDataSet* dataSet);

    // The list opened again for the chosen radio item.
    void ReabreLista();
    // ATIVO of the chosen radio item.
    int AtivoEscolhido() const;
};

// The register's list while it is open.
extern TF_MotivoDevolucao* F_MotivoDevolucao;

// Opens the register as its callers do: the list created into F_MotivoDevolucao, shown modally
// and released, F_MotivoDevolucao cleared again.
void AbreMotivosDevolucao();

}  // namespace vorna
