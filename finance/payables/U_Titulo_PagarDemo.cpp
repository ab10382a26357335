#include "finance/payables/U_Titulo_PagarDemo.h"

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"

namespace vorna {

TTituloPagarDemo::TTituloPagarDemo(double titulo) {
    lista = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = lista.get();
    lista->AbreTitulo(titulo);
    if (lista->Q_TituloPagar->Eof()) throw Exception("Título a pagar " + FloatToStr(titulo) + " não cadastrado");
    detalhe = std::make_unique<TF_Titulo_Pagar_Detalhe>();
    F_Titulo_Pagar_Detalhe = detalhe.get();
}

TTituloPagarDemo::~TTituloPagarDemo() = default;

}  // namespace vorna
