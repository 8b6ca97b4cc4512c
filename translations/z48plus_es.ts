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
    <name>z48plus::Panel3</name>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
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
    <name>z48plus::TFrameTableModel</name>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Direção</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Função</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Veredito</source>
        <translation>Veredicto</translation>
    </message>
    <message>
        <source>Decodificação</source>
        <translation>Decodificación</translation>
    </message>
</context>
<context>
    <name>z48plus::THistoryPlot</name>
    <message>
        <source>FP</source>
        <translation>FP</translation>
    </message>
</context>
<context>
    <name>z48plus::THistoryWindow</name>
    <message>
        <source>Última hora</source>
        <translation>Última hora</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>7 dias</source>
        <translation>7 días</translation>
    </message>
    <message>
        <source>30 dias</source>
        <translation>30 días</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Gerador:</source>
        <translation>Generador:</translation>
    </message>
    <message>
        <source>De:</source>
        <translation>Desde:</translation>
    </message>
    <message>
        <source>Até:</source>
        <translation>Hasta:</translation>
    </message>
    <message>
        <source>Mostrar</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Ao vivo</source>
        <translation>En vivo</translation>
    </message>
    <message>
        <source>Exportar CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <source>Salvar imagem...</source>
        <translation>Guardar imagen...</translation>
    </message>
    <message>
        <source>Eventos:</source>
        <translation>Eventos:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Evento</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Texto do alarme</source>
        <translation>Texto de la alarma</translation>
    </message>
    <message>
        <source>Não foi possível ler o histórico: %1</source>
        <translation>No se pudo leer el historial: %1</translation>
    </message>
    <message>
        <source>Arquivos CSV (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV para planilha (ponto e vírgula, vírgula decimal) (*.csv)</source>
        <translation>CSV para planilla (punto y coma, coma decimal) (*.csv)</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>%1 linhas exportadas.</source>
        <translation>%1 filas exportadas.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1.</source>
        <translation>No se pudo escribir el archivo %1.</translation>
    </message>
    <message>
        <source>%1 — %2 a %3</source>
        <translation>%1 — %2 a %3</translation>
    </message>
    <message>
        <source>Imagens PNG (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Salvar imagem</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>Nenhum dado gravado para este gerador. Ative Ferramentas &gt; Gravar histórico.</source>
        <translation>No hay datos grabados para este generador. Active Herramientas &gt; Grabar historial.</translation>
    </message>
</context>
<context>
    <name>z48plus::TLineWindow</name>
    <message>
        <source>Gerador</source>
        <translation>Generador</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Estado</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Última resposta</source>
        <translation>Última respuesta</translation>
    </message>
    <message>
        <source>Válidas</source>
        <translation>Válidas</translation>
    </message>
    <message>
        <source>Falhas</source>
        <translation>Fallas</translation>
    </message>
    <message>
        <source>Falhas por tipo</source>
        <translation>Fallas por tipo</translation>
    </message>
    <message>
        <source>Mediana</source>
        <translation>Mediana</translation>
    </message>
    <message>
        <source>P95</source>
        <translation>P95</translation>
    </message>
    <message>
        <source>Texto (*.txt)</source>
        <translation>Texto (*.txt)</translation>
    </message>
    <message>
        <source>Salvar quadros</source>
        <translation>Guardar tramas</translation>
    </message>
    <message>
        <source>Saúde de cada gerador</source>
        <translation>Salud de cada generador</translation>
    </message>
    <message>
        <source>Zerar contadores</source>
        <translation>Reiniciar contadores</translation>
    </message>
    <message>
        <source>Intervalo dos outros geradores:</source>
        <translation>Intervalo de los otros generadores:</translation>
    </message>
    <message>
        <source>Quadros na linha</source>
        <translation>Tramas en la línea</translation>
    </message>
    <message>
        <source>Pausar</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Unidade:</source>
        <translation>Unidad:</translation>
    </message>
    <message>
        <source>Veredito:</source>
        <translation>Veredicto:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Salvar...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Linha Modbus</source>
        <translation>Línea Modbus</translation>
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
<context>
    <name>z48plus::TOperationsWindow</name>
    <message>
        <source>Gerador</source>
        <translation>Generador</translation>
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
        <source>kWh</source>
        <translation>kWh</translation>
    </message>
    <message>
        <source>Em carga</source>
        <translation>En carga</translation>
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
        <source>Transferência</source>
        <translation>Transferencia</translation>
    </message>
    <message>
        <source>Retorno à rede</source>
        <translation>Retorno a la red</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Motivos</source>
        <translation>Motivos</translation>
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
        <source>%1 a %2 %3</source>
        <translation>%1 a %2 %3</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Gerador:</source>
        <translation>Generador:</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Mês:</source>
        <translation>Mes:</translation>
    </message>
    <message>
        <source>Relatório...</source>
        <translation>Informe...</translation>
    </message>
    <message>
        <source>Potência nominal do gerador (kW):</source>
        <translation>Potencia nominal del generador (kW):</translation>
    </message>
    <message>
        <source>não informada</source>
        <translation>no informada</translation>
    </message>
    <message>
        <source>Registrar serviço...</source>
        <translation>Registrar servicio...</translation>
    </message>
    <message>
        <source>Contar como teste periódico</source>
        <translation>Contar como prueba periódica</translation>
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
        <source>Testes</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Não foi possível ler o registro de operação: %1</source>
        <translation>No se pudo leer el registro de operación: %1</translation>
    </message>
    <message>
        <source>em andamento</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>%1 (lacuna %2)</source>
        <translation>%1 (hueco %2)</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobada</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Reprobada</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>breve</translation>
    </message>
    <message>
        <source>próxima manutenção em %1 h ou %2 dias (%3)</source>
        <translation>próximo mantenimiento en %1 h o %2 días (%3)</translation>
    </message>
    <message>
        <source>próxima manutenção em %1 h</source>
        <translation>próximo mantenimiento en %1 h</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b00000&apos;&gt;vencida&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b00000&apos;&gt;vencido&lt;/font&gt;</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b06000&apos;&gt;vence em breve&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b06000&apos;&gt;vence pronto&lt;/font&gt;</translation>
    </message>
    <message>
        <source>manutenção ainda não lida do controlador</source>
        <translation>mantenimiento aún no leído del controlador</translation>
    </message>
    <message>
        <source>; último teste aprovado: %1</source>
        <translation>; última prueba aprobada: %1</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source> — &lt;font color=&apos;#b00000&apos;&gt;teste atrasado&lt;/font&gt;</source>
        <translation> — &lt;font color=&apos;#b00000&apos;&gt;prueba atrasada&lt;/font&gt;</translation>
    </message>
    <message>
        <source>No mês: %1 h de funcionamento, %2 kWh, %3 funcionamentos, %4 faltas de rede, a maior de %5</source>
        <translation>En el mes: %1 h de funcionamiento, %2 kWh, %3 funcionamientos, %4 fallas de red, la mayor de %5</translation>
    </message>
    <message>
        <source>Não foi possível gravar: %1</source>
        <translation>No se pudo guardar: %1</translation>
    </message>
    <message>
        <source>Registrar serviço</source>
        <translation>Registrar servicio</translation>
    </message>
    <message>
        <source>Responsável:</source>
        <translation>Responsable:</translation>
    </message>
    <message>
        <source>Serviço realizado:</source>
        <translation>Servicio realizado:</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>O serviço não foi registrado: %1</source>
        <translation>El servicio no fue registrado: %1</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>O relatório não foi gravado: %1</source>
        <translation>El informe no fue guardado: %1</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamCompareDialog</name>
    <message>
        <source>Comparação de parâmetros</source>
        <translation>Comparación de parámetros</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation>Parámetro</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Gravar selecionados</source>
        <translation>Escribir seleccionados</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamHistoryDialog</name>
    <message>
        <source>Endereço %1</source>
        <translation>Dirección %1</translation>
    </message>
    <message>
        <source>%1 (endereço %2)</source>
        <translation>%1 (dirección %2)</translation>
    </message>
    <message>
        <source>primeira leitura</source>
        <translation>primera lectura</translation>
    </message>
    <message>
        <source>igual à leitura anterior</source>
        <translation>igual a la lectura anterior</translation>
    </message>
    <message>
        <source>1 parâmetro diferente da leitura anterior</source>
        <translation>1 parámetro distinto de la lectura anterior</translation>
    </message>
    <message>
        <source>%1 parâmetros diferentes da leitura anterior</source>
        <translation>%1 parámetros distintos de la lectura anterior</translation>
    </message>
    <message>
        <source>Histórico de parâmetros</source>
        <translation>Historial de parámetros</translation>
    </message>
    <message>
        <source>Nenhum bloco de parâmetros foi lido ainda.</source>
        <translation>Todavía no se leyó ningún bloque de parámetros.</translation>
    </message>
    <message>
        <source>Lido em</source>
        <translation>Fecha de lectura</translation>
    </message>
    <message>
        <source>Gerador</source>
        <translation>Generador</translation>
    </message>
    <message>
        <source>Mudanças</source>
        <translation>Cambios</translation>
    </message>
    <message>
        <source>Escolha dois blocos para comparar, ou um para salvar ou restaurar.</source>
        <translation>Elija dos bloques para comparar, o uno para guardar o restaurar.</translation>
    </message>
    <message>
        <source>Comparar</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>Salvar...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Restaurar...</source>
        <translation>Restaurar...</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1, %2 — comparado com %3, %4</source>
        <translation>%1, %2 — comparado con %3, %4</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros igual.</source>
        <translation>%1 de %2 parámetros es igual.</translation>
    </message>
    <message>
        <source>%1 de %2 parâmetros iguais.</source>
        <translation>%1 de %2 parámetros son iguales.</translation>
    </message>
</context>
<context>
    <name>z48plus::TParamSetTools</name>
    <message>
        <source>Parâmetros do Z48Plus (*.json);;Todos os arquivos (*)</source>
        <translation>Parámetros del Z48Plus (*.json);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Salvar parâmetros</source>
        <translation>Guardar parámetros</translation>
    </message>
    <message>
        <source>Comparar com arquivo</source>
        <translation>Comparar con archivo</translation>
    </message>
    <message>
        <source>Gerador %1</source>
        <translation>Generador %1</translation>
    </message>
    <message>
        <source>Arquivo: %1</source>
        <translation>Archivo: %1</translation>
    </message>
    <message>
        <source>%1 (endereço %2)</source>
        <translation>%1 (dirección %2)</translation>
    </message>
    <message>
        <source>Controlador</source>
        <translation>Controlador</translation>
    </message>
    <message>
        <source>%1 — comparado com %2</source>
        <translation>%1 — comparado con %2</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>O histórico não pôde ser lido: %1</source>
        <translation>No se pudo leer el historial: %1</translation>
    </message>
    <message>
        <source>Histórico: %1, %2</source>
        <translation>Historial: %1, %2</translation>
    </message>
    <message>
        <source>endereço %1</source>
        <translation>dirección %1</translation>
    </message>
    <message>
        <source>O painel está fora de linha: ligue a chave de conexão para ler os parâmetros do controlador.</source>
        <translation>El panel está fuera de línea: encienda la llave de conexión para leer los parámetros del controlador.</translation>
    </message>
    <message>
        <source>A linha está perdida: o painel tenta reabrir a porta. Os parâmetros poderão ser lidos quando ela voltar.</source>
        <translation>La línea se perdió: el panel intenta reabrir el puerto. Los parámetros podrán leerse cuando vuelva.</translation>
    </message>
    <message>
        <source>Nenhum parâmetro marcado para gravar.</source>
        <translation>Ningún parámetro marcado para escribir.</translation>
    </message>
    <message>
        <source>O histórico não diz de que controlador este bloco foi lido. Continuar?</source>
        <translation>El historial no indica de qué controlador se leyó este bloque. ¿Continuar?</translation>
    </message>
    <message>
        <source>O histórico não diz de que controlador este bloco foi lido; por isso ele não pode ser salvo em arquivo.</source>
        <translation>El historial no indica de qué controlador se leyó este bloque; por eso no se puede guardar en un archivo.</translation>
    </message>
    <message>
        <source>Não há histórico: a gravação está desligada.</source>
        <translation>No hay historial: la grabación está desactivada.</translation>
    </message>
</context>
</TS>
