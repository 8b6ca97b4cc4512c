<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Faceplate</name>
    <message>
        <source>CONTROLADOR DE GRUPO GERADOR</source>
        <translation>CONTROLADOR DE GRUPO ELECTRÓGENO</translation>
    </message>
    <message>
        <source>ESTADO</source>
        <translation>ESTADO</translation>
    </message>
    <message>
        <source>MODO</source>
        <translation>MODO</translation>
    </message>
    <message>
        <source>CONEXÃO</source>
        <translation>CONEXIÓN</translation>
    </message>
    <message>
        <source>COMANDO</source>
        <translation>MANDO</translation>
    </message>
    <message>
        <source>PÁGINAS</source>
        <translation>PÁGINAS</translation>
    </message>
    <message>
        <source>REDE</source>
        <translation>RED</translation>
    </message>
    <message>
        <source>GER.</source>
        <translation>GEN.</translation>
    </message>
    <message>
        <source>CARGA</source>
        <translation>CARGA</translation>
    </message>
</context>
<context>
    <name>IntegerText</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>Value must be between %1 and %2</source>
        <translation>El valor debe estar entre %1 y %2</translation>
    </message>
</context>
<context>
    <name>ToolsMenu</name>
    <message>
        <source>Monitorar todos os geradores</source>
        <translation>Monitorear todos los generadores</translation>
    </message>
    <message>
        <source>Gravar histórico</source>
        <translation>Grabar historial</translation>
    </message>
    <message>
        <source>Notificações na área de trabalho</source>
        <translation>Notificaciones en el escritorio</translation>
    </message>
    <message>
        <source>Linha Modbus...</source>
        <translation>Línea Modbus...</translation>
    </message>
    <message>
        <source>Procurar controladores...</source>
        <translation>Buscar controladores...</translation>
    </message>
    <message>
        <source>Histórico...</source>
        <translation>Historial...</translation>
    </message>
    <message>
        <source>Operação...</source>
        <translation>Operación...</translation>
    </message>
    <message>
        <source>Avisos de manutenção</source>
        <translation>Avisos de mantenimiento</translation>
    </message>
    <message>
        <source>Salvar parâmetros...</source>
        <translation>Guardar parámetros...</translation>
    </message>
    <message>
        <source>Comparar com arquivo...</source>
        <translation>Comparar con archivo...</translation>
    </message>
    <message>
        <source>Histórico de parâmetros...</source>
        <translation>Historial de parámetros...</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>&amp;Ferramentas</source>
        <translation>&amp;Herramientas</translation>
    </message>
</context>
<context>
    <name>z48plus::TAboutBox</name>
    <message>
        <source>Nome do Programa:</source>
        <translation>Nombre del programa:</translation>
    </message>
    <message>
        <source>Versão:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>Página da Qor na internet</source>
        <translation>Página de Qor en internet</translation>
    </message>
    <message>
        <source>Suporte:</source>
        <translation>Soporte:</translation>
    </message>
    <message>
        <source>Suporte técnico via e-mail</source>
        <translation>Soporte técnico por correo electrónico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Nenhum programa está configurado para abrir o endereço &quot;%1&quot;.</source>
        <translation>Ningún programa está configurado para abrir la dirección &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Sobre O Z48Plus CR</source>
        <translation>Acerca de Z48Plus CR</translation>
    </message>
    <message>
        <source>Suporte/Informações</source>
        <translation>Soporte/Información</translation>
    </message>
</context>
<context>
    <name>z48plus::TBusScanDialog</name>
    <message>
        <source>sem paridade</source>
        <translation>sin paridad</translation>
    </message>
    <message>
        <source>paridade par</source>
        <translation>paridad par</translation>
    </message>
    <message>
        <source>paridade ímpar</source>
        <translation>paridad impar</translation>
    </message>
    <message>
        <source>Pronto.</source>
        <translation>Listo.</translation>
    </message>
    <message>
        <source>Procurar controladores</source>
        <translation>Buscar controladores</translation>
    </message>
    <message>
        <source>Configuração da linha:</source>
        <translation>Configuración de la línea:</translation>
    </message>
    <message>
        <source>Procurar (velocidade e paridade)</source>
        <translation>Buscar (velocidad y paridad)</translation>
    </message>
    <message>
        <source>A da porta</source>
        <translation>La del puerto</translation>
    </message>
    <message>
        <source>Endereços de</source>
        <translation>Direcciones de</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Dispositivo</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Resposta</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>&amp;Procurar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Interromper</source>
        <translation>&amp;Interrumpir</translation>
    </message>
    <message>
        <source>&amp;Adicionar à lista de geradores</source>
        <translation>&amp;Agregar a la lista de generadores</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Em linha: a procura passa entre as consultas do painel, na configuração da porta.</source>
        <translation>En línea: la búsqueda pasa entre las consultas del panel, con la configuración del puerto.</translation>
    </message>
    <message>
        <source>Fora de linha: a porta %1 é aberta só para a procura.</source>
        <translation>Fuera de línea: el puerto %1 se abre solo para la búsqueda.</translation>
    </message>
    <message>
        <source>o serviço da linha não está disponível</source>
        <translation>el servicio de la línea no está disponible</translation>
    </message>
    <message>
        <source>Procurando...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Não foi possível procurar: %1</source>
        <translation>No se pudo buscar: %1</translation>
    </message>
    <message>
        <source>Procurando a configuração: %1</source>
        <translation>Buscando la configuración: %1</translation>
    </message>
    <message>
        <source>Endereços a %1</source>
        <translation>Direcciones a %1</translation>
    </message>
    <message>
        <source>Lendo o controlador</source>
        <translation>Leyendo el controlador</translation>
    </message>
    <message>
        <source>%1, endereço %2</source>
        <translation>%1, dirección %2</translation>
    </message>
    <message>
        <source>Nenhum controlador respondeu.</source>
        <translation>Ningún controlador respondió.</translation>
    </message>
    <message numerus="yes">
        <source>%n encontrado(s)</source>
        <translation>
            <numerusform>%n encontrado</numerusform>
            <numerusform>%n encontrados</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>%1; %2 consultas em %3 s.</source>
        <translation>%1; %2 consultas en %3 s.</translation>
    </message>
    <message>
        <source>%1 (interrompida)</source>
        <translation>%1 (interrumpida)</translation>
    </message>
    <message>
        <source>%1 (exceção %2)</source>
        <translation>%1 (excepción %2)</translation>
    </message>
    <message>
        <source>Os controladores responderam a %1 bit/s, %2. Guardar esta configuração para a porta %3?</source>
        <translation>Los controladores respondieron a %1 bit/s, %2. ¿Guardar esta configuración para el puerto %3?</translation>
    </message>
    <message>
        <source>(Responderam com dois bits de parada; a configuração guardada não tem bits de parada e fica com um.)</source>
        <translation>(Respondieron con dos bits de parada; la configuración guardada no tiene bits de parada y queda con uno.)</translation>
    </message>
    <message>
        <source>Configuração da porta</source>
        <translation>Configuración del puerto</translation>
    </message>
    <message>
        <source>Adicionar à lista de geradores</source>
        <translation>Agregar a la lista de generadores</translation>
    </message>
    <message numerus="yes">
        <source>%n gerador(es) adicionado(s) à lista.</source>
        <translation>
            <numerusform>%n generador agregado a la lista.</numerusform>
            <numerusform>%n generadores agregados a la lista.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>z48plus::TCadGer</name>
    <message>
        <source>Cadastro de Geradores</source>
        <translation>Registro de Generadores</translation>
    </message>
    <message>
        <source>Cadastro de Grupos Geradores</source>
        <translation>Registro de Grupos Electrógenos</translation>
    </message>
    <message>
        <source>Rede RS-485</source>
        <translation>Red RS-485</translation>
    </message>
    <message>
        <source>Nome do gerador (até 20 caracteres)</source>
        <translation>Nombre del generador (hasta 20 caracteres)</translation>
    </message>
    <message>
        <source>Endereço(Modbus)</source>
        <translation>Dirección (Modbus)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>z48plus::TForm1</name>
    <message>
        <source>As configurações não puderam ser gravadas em %1; as mudanças desta sessão se perdem.</source>
        <translation>No se pudo guardar la configuración en %1; los cambios de esta sesión se pierden.</translation>
    </message>
    <message>
        <source>Faltam textos do idioma escolhido nesta instalação; eles aparecem em português.</source>
        <translation>Faltan textos del idioma elegido en esta instalación; se muestran en portugués.</translation>
    </message>
    <message>
        <source>Histórico: nenhum arquivo</source>
        <translation>Historial: ningún archivo</translation>
    </message>
    <message>
        <source>desligado em Ferramentas</source>
        <translation>desactivado en Herramientas</translation>
    </message>
    <message>
        <source>pausado: %1</source>
        <translation>en pausa: %1</translation>
    </message>
    <message>
        <source>gravando</source>
        <translation>grabando</translation>
    </message>
    <message>
        <source>Histórico: %1 (%2), %3</source>
        <translation>Historial: %1 (%2), %3</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>Fechar programa</source>
        <translation>Cerrar el programa</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Voltímetro (Fundo de escala)</source>
        <translation>Voltímetro (Fondo de escala)</translation>
    </message>
    <message>
        <source>Amperímetros (Fundo de escala)</source>
        <translation>Amperímetros (Fondo de escala)</translation>
    </message>
    <message>
        <source>Kilowatímetro (Fundo de escala)</source>
        <translation>Kilovatímetro (Fondo de escala)</translation>
    </message>
    <message>
        <source>&amp;Parametrização do Z48Plus</source>
        <translation>&amp;Parametrización del Z48Plus</translation>
    </message>
    <message>
        <source>&amp;Comunicação</source>
        <translation>&amp;Comunicación</translation>
    </message>
    <message>
        <source>Configurar Porta Serial</source>
        <translation>Configurar Puerto Serie</translation>
    </message>
    <message>
        <source>&amp;Geradores</source>
        <translation>&amp;Generadores</translation>
    </message>
    <message>
        <source>Geradores a serem monitorados</source>
        <translation>Generadores a monitorear</translation>
    </message>
    <message>
        <source>Cadastrar Geradores</source>
        <translation>Registrar Generadores</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Tópicos de ajuda</source>
        <translation>Temas de ayuda</translation>
    </message>
    <message>
        <source>Sobre o Z48Plus Zavorora Rirado</source>
        <translation>Acerca de Z48Plus Zavorora Rirado</translation>
    </message>
    <message>
        <source>%1: manutenção vencida</source>
        <translation>%1: mantenimiento vencido</translation>
    </message>
    <message>
        <source>%1: manutenção em %2 h</source>
        <translation>%1: mantenimiento en %2 h</translation>
    </message>
    <message>
        <source>%1: teste periódico atrasado</source>
        <translation>%1: prueba periódica atrasada</translation>
    </message>
    <message>
        <source>O registro de operação precisa do histórico (Ferramentas &gt; Gravar histórico).</source>
        <translation>El registro de operación necesita el historial (Herramientas &gt; Grabar historial).</translation>
    </message>
</context>
<context>
    <name>z48plus::TModbusConnectionEditForm</name>
    <message>
        <source>&amp;Porta Serial:</source>
        <translation>&amp;Puerto serie:</translation>
    </message>
    <message>
        <source>&amp;Baud Rate [bps]:</source>
        <translation>&amp;Velocidad [bps]:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>&amp;Data Bits:</source>
        <translation>Bits de &amp;datos:</translation>
    </message>
    <message>
        <source>7 bits</source>
        <translation>7 bits</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>P&amp;aridade:</source>
        <translation>P&amp;aridad:</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>&amp;Stop Bits:</source>
        <translation>Bits de &amp;parada:</translation>
    </message>
    <message>
        <source>1 bit</source>
        <translation>1 bit</translation>
    </message>
    <message>
        <source>2 bits</source>
        <translation>2 bits</translation>
    </message>
    <message>
        <source>Zavorora de &amp;Fluxo</source>
        <translation>Control de &amp;flujo</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>RTS invertido</source>
        <translation>RTS invertido</translation>
    </message>
    <message>
        <source>Modo de &amp;Transmissão:</source>
        <translation>Modo de &amp;transmisión:</translation>
    </message>
    <message>
        <source>&amp;Habilitar Linhas:</source>
        <translation>&amp;Habilitar líneas:</translation>
    </message>
    <message>
        <source>&amp;RTU Defaults</source>
        <translation>Valores &amp;RTU</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>milisegundos</source>
        <translation>milisegundos</translation>
    </message>
    <message>
        <source>Tempo caractere</source>
        <translation>tiempos de carácter</translation>
    </message>
    <message>
        <source>&amp;Intervalo de Silencio  [%1]:</source>
        <translation>&amp;Intervalo de silencio  [%1]:</translation>
    </message>
    <message>
        <source>Communicação Serial </source>
        <translation>Comunicación Serie </translation>
    </message>
</context>
<context>
    <name>z48plus::TMonitoringPanel</name>
    <message>
        <source>Teste</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Desligado</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>On line</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Tensão</source>
        <translation>Tensión</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generador</translation>
    </message>
    <message>
        <source>Potência </source>
        <translation>Potencia </translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Reativa</source>
        <translation>Reactiva</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>da Água</source>
        <translation>del Agua</translation>
    </message>
    <message>
        <source>Corrente</source>
        <translation>Corriente</translation>
    </message>
    <message>
        <source>Fase - 1</source>
        <translation>Fase - 1</translation>
    </message>
    <message>
        <source>Fase - 2</source>
        <translation>Fase - 2</translation>
    </message>
    <message>
        <source>Fase - 3</source>
        <translation>Fase - 3</translation>
    </message>
    <message>
        <source>Pressão</source>
        <translation>Presión</translation>
    </message>
    <message>
        <source>do Óleo</source>
        <translation>del Aceite</translation>
    </message>
    <message>
        <source>Tensão entre as fases 1 e 2 do gerador</source>
        <translation>Tensión entre las fases 1 y 2 del generador</translation>
    </message>
</context>
</TS>
