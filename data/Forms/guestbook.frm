<HTML>
<HEAD>
<TITLE>Guest book</TITLE>
</HEAD>
<BODY BGCOLOR = "#FFFFFF" TEXT = "#000000">
<H1>Sign my guest book</H1>
<FORM METHOD = "POST" ACTION = "mailto:you@example.com">
<P>Your name: <INPUT TYPE = "text" NAME = "name" SIZE = "30"></P>
<P>Your e-mail address: <INPUT TYPE = "text" NAME = "email" SIZE = "30"></P>
<P>Your comments:<BR><TEXTAREA NAME = "comments" ROWS = "5" COLS = "50"></TEXTAREA></P>
<P><INPUT TYPE = "submit" VALUE = "Sign the guest book"> <INPUT TYPE = "reset" VALUE = "Clear"></P>
</FORM>
</BODY>
</HTML>
