<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>reports</name>
    <message>
        <source>%1 a %2 %3</source>
        <translation>%1 a %2 %3</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Aprovado (%1)</source>
        <translation>Aprobado (%1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Reprovado&lt;/b&gt;: %1</source>
        <translation>&lt;b&gt;Reprobado&lt;/b&gt;: %1</translation>
    </message>
    <message>
        <source>Unidade %1: %2</source>
        <translation>Unidad %1: %2</translation>
    </message>
    <message>
        <source>Horas de funcionamento</source>
        <translation>Horas de funcionamiento</translation>
    </message>
    <message>
        <source>Energia gerada</source>
        <translation>Energía generada</translation>
    </message>
    <message>
        <source>Funcionamentos</source>
        <translation>Funcionamientos</translation>
    </message>
    <message>
        <source>Faltas de rede</source>
        <translation>Fallas de red</translation>
    </message>
    <message>
        <source>Maior falta de rede</source>
        <translation>Mayor falla de red</translation>
    </message>
    <message>
        <source>Último teste aprovado</source>
        <translation>Última prueba aprobada</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Teste periódico</source>
        <translation>Prueba periódica</translation>
    </message>
    <message>
        <source>atrasado</source>
        <translation>atrasada</translation>
    </message>
    <message>
        <source>%1 h ou %2 dias (%3)</source>
        <translation>%1 h o %2 días (%3)</translation>
    </message>
    <message>
        <source>vencida</source>
        <translation>vencido</translation>
    </message>
    <message>
        <source>vence em breve</source>
        <translation>vence pronto</translation>
    </message>
    <message>
        <source>Próxima manutenção</source>
        <translation>Próximo mantenimiento</translation>
    </message>
    <message>
        <source>em andamento</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>%1 (lacuna %2)</source>
        <translation>%1 (brecha %2)</translation>
    </message>
    <message>
        <source>Início</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Duração</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Causa</source>
        <translation>Causa</translation>
    </message>
    <message>
        <source>Término</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Em carga</source>
        <translation>Con carga</translation>
    </message>
    <message>
        <source>Temp. máx.</source>
        <translation>Temp. máx.</translation>
    </message>
    <message>
        <source>Pressão mín.</source>
        <translation>Presión mín.</translation>
    </message>
    <message>
        <source>Tensão</source>
        <translation>Tensión</translation>
    </message>
    <message>
        <source>Frequência</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Alarmes</source>
        <translation>Alarmas</translation>
    </message>
    <message>
        <source>Teste</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Nenhum funcionamento no período.</source>
        <translation>Ningún funcionamiento en el período.</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>breve</translation>
    </message>
    <message>
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Retorno à rede</source>
        <translation>Retorno a la red</translation>
    </message>
    <message>
        <source>Nenhuma falta de rede no período.</source>
        <translation>Ninguna falla de red en el período.</translation>
    </message>
    <message>
        <source>Serviços</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Horómetro</translation>
    </message>
    <message>
        <source>Responsável</source>
        <translation>Responsable</translation>
    </message>
    <message>
        <source>Serviço</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Nenhum serviço registrado no período.</source>
        <translation>Ningún servicio registrado en el período.</translation>
    </message>
    <message>
        <source>Relatório de operação</source>
        <translation>Informe de operación</translation>
    </message>
    <message>
        <source>Local: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Período: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Unidades: &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>Sitio: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Período: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Unidades: &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Gerador U-N</source>
        <translation>Generador U-N</translation>
    </message>
    <message>
        <source>Rede R-N</source>
        <translation>Red R-N</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Potência ativa</source>
        <translation>Potencia activa</translation>
    </message>
    <message>
        <source>Temperatura da água</source>
        <translation>Temperatura del agua</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Relatório de operação — %1</source>
        <translation>Informe de operación — %1</translation>
    </message>
</context>
</TS>
