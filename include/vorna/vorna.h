// The entry points libvorna.so exports to its host, with C linkage. The host calls DBSync before
// any other entry point (and may call it again), and LibExit last. No entry point returns a value
// or catches an exception: the library's errors (vorna::Exception and its kinds, vorna::EAbort for
// the silent abort after a message box) travel back to the host's call. Each entry point is
// declared here and defined in plugin/Plugin.cpp as a forward to its routine.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VORNA_EXPORT __attribute__((visibility("default")))

typedef struct VornaHostConnection VornaHostConnection;

// Adopts the host's open connection: the first argument is not used.
VORNA_EXPORT void DBSync(void* unused, VornaHostConnection* handle);
// Frees the library's forms and data module; the host's connection stays open.
VORNA_EXPORT void LibExit(void);

// The screens: create the form and show it modally (modal non-zero) or without waiting.
VORNA_EXPORT void ex_titulo_receber(void* unused, unsigned char modal);
VORNA_EXPORT void ex_impressao_cheque_quelnor(void* unused, unsigned char modal);

// The payment remittance generators. The first argument is the address of the host's variable
// holding its payment form (TF_Enviar_Pagamento_Banco*), the second the host's password form
// (TF_Enviar_Pagamento_Banco_Senha*).
VORNA_EXPORT void ex_gera_pagamento_eletronico_bradesco(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_safra(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_brasil(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_hsbc(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_itau(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_citibank(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_real(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_unibanco(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_santander(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(void* pagamento, void* senha);
VORNA_EXPORT void ex_gera_pagamento_eletronico_cnab240(void* pagamento, void* senha);

// Payment return files: each reads the file named in the host's return screen into its result
// rows; the argument is the address of the host's variable F_Processar_Retorno.
VORNA_EXPORT void ex_processar_retorno_cnab240(void* formulario);
VORNA_EXPORT void ex_processar_retorno_brasil(void* formulario);
VORNA_EXPORT void ex_processar_retorno_bradescocnab240(void* formulario);
VORNA_EXPORT void ex_processar_retorno_itau(void* formulario);
VORNA_EXPORT void ex_processar_retorno_hsbc(void* formulario);
VORNA_EXPORT void ex_processar_retorno_real(void* formulario);
VORNA_EXPORT void ex_processar_retorno_santander(void* formulario);
VORNA_EXPORT void ex_processar_retorno_bradesco(void* formulario);
VORNA_EXPORT void ex_processar_retorno_safra(void* formulario);
VORNA_EXPORT void ex_processar_retorno_unibanco(void* formulario);

// Invoice boletos on pre-printed forms: the first argument is the address of the host's variable
// holding the dataset of the invoice titles to print (TQuery*), the second the address of its
// variable holding its dot-matrix printer (TRDprint*).
VORNA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(void* dados, void* impressora);
VORNA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* dados, void* impressora);
VORNA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(void* dados, void* impressora);
VORNA_EXPORT void ex_imprime_boletos_nota_saida_real(void* dados, void* impressora);
VORNA_EXPORT void ex_impressao_boleto_xerandi(void* dados, void* impressora);

// Duplicatas made for customer firms: the argument is the address of the host's variable
// F_Nota_Faturada (its invoiced-notes screen, TF_Nota_Faturada*).
VORNA_EXPORT void ex_impressao_duplicata_mavrecorte(void* formulario);
VORNA_EXPORT void ex_impressao_duplicata_tormelina(void* formulario);

#ifdef __cplusplus
}
#endif
