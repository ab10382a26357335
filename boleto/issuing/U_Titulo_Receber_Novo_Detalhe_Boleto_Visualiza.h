// The read-only view of a complementary (or substitute) title: its company, species, number,
// client, bookings, bank, dates, values and bank number, shown from the complementary boleto
// form's result data source.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Forms.h"

namespace vorna {

class TDBText;
class TDataSource;
class TLabel;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TForm {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza, TForm)
public:
    // `dados` is the caller's data source of the generated title; the labels read its current row.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(TComponent* owner, TDataSource* dados);

    // One caption label ("Label_<field>") and one data label ("DBText_<field>") per field shown.
    std::vector<TLabel*> Rotulos;
    std::vector<TDBText*> Valores;
    // The data label of a field, or null.
    TDBText* Valor(const std::string& campo) const;
};

}  // namespace vorna
