<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>desktop::TDesktopNotifier</name>
    <message>
        <source>Mostrar</source>
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>helpview</name>
    <message>
        <source>pt_BR</source>
        <extracomment>The code of this catalog&apos;s language, which picks the folder of the help pages: &quot;en&quot; in the English catalog, &quot;es&quot; in the Spanish one. The operator never sees it.</extracomment>
        <translation>es</translation>
    </message>
</context>
<context>
    <name>helpview::THelpViewer</name>
    <message>
        <source>Voltar</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Avançar</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Ajuda - %1</source>
        <translation>Ayuda - %1</translation>
    </message>
    <message>
        <source>O tópico de ajuda &quot;%1&quot; não foi encontrado.</source>
        <translation>No se encontró el tema de ayuda &quot;%1&quot;.</translation>
    </message>
</context>
</TS>
