// Payable titles a test inserted with only the columns its screen reads, completed so that the
// payables browser lists them: their companies (as collection place too when a title has none),
// permitted to the session user, the national currency, a kind the user may use, and the user
// as their creator.
#pragma once
#include "platform/db/Connection.h"

namespace vorna::test {

inline void TitulosPagarListaveis(TDbConnection& c) {
    for (const char* sql : {
             "update vorna_fin.titulo_pagar set codigo_empresa_local = codigo_empresa where codigo_empresa_local is null",
             "insert into vorna_fis.empresa (codigo_empresa, razao_social)"
             " select distinct t.codigo_empresa, 'EMPRESA ' || t.codigo_empresa from vorna_fin.titulo_pagar t"
             " where not exists (select 1 from vorna_fis.empresa e where e.codigo_empresa = t.codigo_empresa)",
             "insert into vorna_fis.empresa (codigo_empresa, razao_social)"
             " select distinct t.codigo_empresa_local, 'EMPRESA ' || t.codigo_empresa_local from vorna_fin.titulo_pagar t"
             " where not exists (select 1 from vorna_fis.empresa e where e.codigo_empresa = t.codigo_empresa_local)",
             "insert into vorna.usuario_empresa (usuario, codigo_empresa)"
             " select user, e.codigo_empresa from vorna_fis.empresa e"
             " where not exists (select 1 from vorna.usuario_empresa u where u.usuario = user"
             " and u.codigo_empresa = e.codigo_empresa)",
             "insert into vorna_fin.indice (codigo_indice, descricao) select c.moeda_nacional, 'Real' from vorna.config_vorna c"
             " where not exists (select 1 from vorna_fin.indice i where i.codigo_indice = c.moeda_nacional)",
             "update vorna_fin.titulo_pagar set codigo_indice = (select moeda_nacional from vorna.config_vorna)"
             " where codigo_indice is null",
             "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
             " select 9900, 'DUP', 'Duplicata' from dual"
             " where not exists (select 1 from vorna_fin.especie_titulo where sequencial_especie_titulo = 9900)",
             "update vorna_fin.titulo_pagar set sequencial_especie_titulo = 9900 where sequencial_especie_titulo is null",
             "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario)"
             " select distinct t.sequencial_especie_titulo, user from vorna_fin.titulo_pagar t"
             " where not exists (select 1 from vorna_fin.especie_titulo_usuario u"
             " where u.id_especie_titulo = t.sequencial_especie_titulo and u.usuario = user)",
             "update vorna_fin.titulo_pagar set usuario_criacao = user where usuario_criacao is null",
         })
        c.Execute(sql);
}

}  // namespace vorna::test
